#include "dozovov/services/zbackuprecord.h"
#include "files/autobackup.h"
#include "files/backgroundsave.h"
#include "files/backupstore.h"
#include "files/document.h"
#include "files/saveturn.h"
#include "os/damagedfile.h"
#include "os/namedmutex.h"
#include "support/eventually.h"
#include "support/filerights.h"
#include "support/files.h"
#include "support/inplace.h"
#include "support/otherrun.h"
#include "support/replacements.h"
#include "support/testmain.h"
#include "zrt/zbackupcenterhelper.h"

#include <QScopeGuard>
#include <QSemaphore>
#include <QTimer>

#include <atomic>
#include <csignal>
#include <cstring>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>

Q_DECLARE_METATYPE(Document::Kind)

namespace {

void insertAt(Document &document, int position, const QString &text)
{
    QTextCursor cursor(document.text());
    cursor.setPosition(position);
    cursor.insertText(text);
}

// A document opened from the file at \a path, written to hold "saved", with \a typed put at its start and backed up
// at once into the store of \a untitledName.
struct EditedBackup
{
    EditedBackup(const QString &path, const QString &typed, const QString &untitledName = {})
        : store("ardo", untitledName)
        , backup(document, store)
    {
        test::writeFile(path, "saved");
        opened = static_cast<bool>(document.open(path));
        if (!opened)
            return;
        insertAt(document, 0, typed);
        backup.flush();
        mine = store.find(path);
    }

    BackupStore store;
    Document document;
    AutoBackup backup;
    bool opened = false;
    // The backup of the typed text.
    QString mine;
};

// A writer held where it calls here() until the test lets it go on, for 5 seconds at most: each arrival is counted in
// reached, each goOn.release() lets one go, and heldUp tells whether one went on without being let go.
struct Held
{
    void here()
    {
        reached.release();
        heldUp = heldUp || !goOn.tryAcquire(1, 5000);
    }

    // Holds each backup that \a store writes.
    void holdBackupsOf(BackupStore &store)
    {
        store.setBeforeStep([this](BackupStore::Step step) {
            if (step == BackupStore::Step::Backup)
                here();
        });
    }

    QSemaphore reached;
    QSemaphore goOn;
    std::atomic<bool> heldUp = false;
};

// The documents' backups that stand in the backup folder, by their names.
QStringList docxBackups()
{
    return QDir(ZBackupCenterHelper::backupPath()).entryList({"*.docx"}, QDir::Files);
}

// Once the last backup is written: the held writer reached \a steps and was let go each time, and the document's one
// backup stands without a problem.
void backedUpOnce(AutoBackup &backup, const Held &held, int steps)
{
    backup.flush();
    QCOMPARE(held.reached.available(), steps);
    QVERIFY(!held.heldUp);
    QVERIFY(backup.problem().isEmpty());
    QCOMPARE(docxBackups().size(), 1);
}

} // namespace

class TestDocumentFiles : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_folder.emplace();
        m_path = m_folder->filePath("a & \"b\".docx");
        QDir(ZBackupCenterHelper::defaultBackupPath()).removeRecursively();
    }

    void keepsWhatWasNotChanged_data()
    {
        QTest::addColumn<QByteArray>("original");
        QTest::addColumn<QByteArray>("edited");
        const auto row = [](const char *name, const QByteArray &original, const QByteArray &edited) {
            QTest::newRow(name) << original << edited;
        };
        row("empty", "", "X\n");
        row("LF", "a\nb\n", "X\na\nb\n");
        row("CRLF, no last line end", "a\r\nb", "X\r\na\r\nb");
        row("CR", "a\rb\r", "X\ra\rb\r");
        row("mixed", "a\nb\r\n\r\nc\rd\r\n\n", "X\r\na\nb\r\n\r\nc\rd\r\n\n");
        row("mark", "\uFEFFa\r\n", "\uFEFFX\r\na\r\n");
        row("two marks", "\uFEFF\uFEFFa", "\uFEFFX\n\uFEFFa");
        const QByteArray odd = "\u00A0\u2028\u2029\uFDD0\uFDD1\uFFFC\U0001F600\f\t";
        row("what an editor would normalise", odd, "X\n" + odd);
        const QByteArray oddInLines = "\u00A0\u2028\uFFFC\U0001F600\f\t\r\n\u00A0";
        row("what an editor would normalise, in lines of one end", oddInLines, "X\r\n" + oddInLines);
    }

    void keepsWhatWasNotChanged()
    {
        QFETCH(QByteArray, original);
        QFETCH(QByteArray, edited);
        test::writeFile(m_path, original);
        Document document;
        QVERIFY(document.open(m_path));
        QVERIFY(!document.isReadOnly() && !document.isModified());

        insertAt(document, 0, "X\n");
        QVERIFY(document.isModified());
        // Its backup, put into bytes on another thread, holds the same.
        QCOMPARE(document.snapshot().encoded().bytes, edited);
        QVERIFY(document.saveAs(m_path));
        QCOMPARE(test::readFile(m_path), edited);
        QVERIFY(!document.isModified());

        document.text()->undo();
        QCOMPARE(document.bytes(), original);
    }

    void deletingALineLeavesTheOthersTheirEnds()
    {
        test::writeFile(m_path, "a\n\r\nb\rc\nd\n");
        Document document;
        QVERIFY(document.open(m_path));
        QTextCursor cursor(document.text());
        cursor.setPosition(2);
        cursor.deleteChar();
        QCOMPARE(document.bytes(), "a\nb\rc\nd\n");

        // A line begun where the one before keeps an end of its own ends as that one does.
        test::writeFile(m_path, "a\r\n\nb");
        QVERIFY(document.open(m_path));
        cursor = QTextCursor(document.text());
        cursor.setPosition(2);
        cursor.insertText("x");
        cursor.insertBlock();
        cursor.insertText("y");
        QCOMPARE(document.bytes(), "a\r\nx\r\ny\nb");
        QCOMPARE(document.snapshot().encoded().bytes, document.bytes());
    }

    void neverRewritesWhatIsNotUtf8_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Document::Kind>("kind");
        using Kind = Document::Kind;
        QTest::newRow("archive") << QByteArray("PK\3\4\0\0word", 10) << Kind::Binary;
        QTest::newRow("PDF in ASCII") << QByteArray("%PDF-1.4\n") << Kind::Binary;
        QTest::newRow("Latin-1") << QByteArray("caf\xE9\n") << Kind::OtherEncoding;
        QTest::newRow("UTF-16") << QByteArray("\xFF\xFEh\0i\0", 6) << Kind::OtherEncoding;
        QTest::newRow("cut character") << QByteArray("ok\xE2\x82") << Kind::OtherEncoding;
        QTest::newRow("huge") << QByteArray("line of text 15\n").repeated(Document::MaxEditableSize / 16 + 9)
                              << Kind::TooLarge;
    }

    void neverRewritesWhatIsNotUtf8()
    {
        QFETCH(QByteArray, bytes);
        test::writeFile(m_path, bytes);
        Document document;
        QVERIFY(document.open(m_path));
        QTEST(document.kind(), "kind");
        QVERIFY(!document.text()->isEmpty());
        QVERIFY(!document.restore("text"));

        QVERIFY(document.saveAs(m_folder->filePath("copy")));
        QVERIFY(test::readFile(m_folder->filePath("copy")) == bytes);
    }

    void refusesWhatIsNoFile()
    {
        QCOMPARE(mkfifo(qPrintable(m_path), 0600), 0);
        Document document;
        QVERIFY(!document.open(m_path));
        QVERIFY(!document.saveAs(m_path));
        QVERIFY(!document.open(m_folder->path()));
        QVERIFY(!document.open(m_folder->filePath("missing")));
    }

    void failedSaveLeavesTheFileAndTheChanges()
    {
        test::writeFile(m_path, "old");
        Document document;
        QVERIFY(document.open(m_path));
        insertAt(document, 0, QString(200, 'x'));

        // As on a full disk, the write stops part of the way.
        rlimit usual{};
        getrlimit(RLIMIT_FSIZE, &usual);
        const rlimit tight{100, usual.rlim_max};
        std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &tight);
        const FileResult saved = document.saveAs(m_path);
        setrlimit(RLIMIT_FSIZE, &usual);

        QVERIFY(!saved);
        QCOMPARE(test::readFile(m_path), "old");
        QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
        QVERIFY(document.isModified());
    }

    void savesThroughLinksAndNoticesOtherWriters()
    {
        const QString link = m_folder->filePath("link.docx");
        test::writeFile(m_path, "old");
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::WriteGroup);
        const QFile::Permissions permissions = QFile::permissions(m_path);
        QVERIFY(QFile::link(m_path, link));

        Document document;
        QVERIFY(document.open(link));
        insertAt(document, 3, "er");
        QVERIFY(document.saveAs(link));
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(test::readFile(m_path), "older");
        QCOMPARE(QFile::permissions(m_path), permissions);

        QVERIFY(!document.isChangedOnDisk());
        test::writeFile(m_path, "somebody else's");
        QVERIFY(document.isChangedOnDisk());
    }

    // Saving as the user meets it: a link stays and its file takes the text, whatever else is in the place takes
    // nothing and stays, and a file or a folder that may not be written says so; the text stays unsaved then.
    void aSaveGoesOnlyWhereAFileIs_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("why");
        QTest::newRow("a link") << "link" << true << QString();
        QTest::newRow("a link to a link, by a relative path") << "link to a link" << true << QString();
        // Only the document's own name takes the text: a write in place is no save that a crash leaves whole.
        QTest::newRow("a file with another name") << "hard link" << true << QString();
        QTest::newRow("a read-only file") << "read-only file" << false << "not writable";
        QTest::newRow("a file in a folder closed to writing") << "closed folder" << false << "Permission denied";
        QTest::newRow("another user's link in a folder that every user may write")
            << "stranger's link" << false << "another user left";
        QTest::newRow("a link to nothing") << "link to nothing" << false << "which is not there";
        QTest::newRow("links in a circle") << "circle" << false << QString::fromLocal8Bit(std::strerror(ELOOP));
        QTest::newRow("a pipe") << "pipe" << false << "a pipe is in its place";
        QTest::newRow("a link to a device") << "device" << false << "which is not a file";
        QTest::newRow("a folder") << "folder" << false << "a folder is in its place";
    }

    void aSaveGoesOnlyWhereAFileIs()
    {
        QFETCH(QString, place);
        QFETCH(bool, saved);
        QFETCH(QString, why);
        const QString real = m_folder->filePath("real.docx");
        const QString other = m_folder->filePath("other.docx");
        test::writeFile(real, "old");
        Document document;
        QVERIFY(document.open(real));
        insertAt(document, 0, "new ");

        const QByteArray target = QFile::encodeName(m_path);
        std::optional<test::FileModesHeld> modes;
        if (place == "link") {
            QVERIFY(QFile::link(real, m_path));
        } else if (place == "link to a link") {
            QVERIFY(QFile::link(real, other));
            QCOMPARE(::symlink("other.docx", target.constData()), 0);
        } else if (place == "hard link") {
            QCOMPARE(::link(QFile::encodeName(real).constData(), target.constData()), 0);
            QCOMPARE(::chmod(target.constData(), 0640), 0);
        } else if (place == "read-only file" || place == "closed folder") {
            test::writeFile(m_path, "old");
            QCOMPARE(::chmod(target.constData(), place == "read-only file" ? 0444 : 0644), 0);
            if (place == "closed folder")
                QCOMPARE(::chmod(QFile::encodeName(m_folder->path()).constData(), 0555), 0);
            modes.emplace();
            if (!modes->holds())
                QSKIP("The files' modes cannot be made to hold here");
        } else if (place == "stranger's link") {
            QVERIFY(QFile::link(real, m_path));
            QCOMPARE(::chmod(QFile::encodeName(m_folder->path()).constData(), 01777), 0);
            if (::lchown(target.constData(), 65534, 65534) != 0)
                QSKIP("No link of another user's can be made here");
        } else if (place == "link to nothing") {
            QCOMPARE(::symlink("gone.docx", target.constData()), 0);
        } else if (place == "circle") {
            QCOMPARE(::symlink("other.docx", target.constData()), 0);
            QVERIFY(QFile::link(m_path, other));
        } else if (place == "pipe") {
            QCOMPARE(::mkfifo(target.constData(), 0600), 0);
        } else if (place == "device") {
            QVERIFY(QFile::link("/dev/null", m_path));
        } else if (place == "folder") {
            QVERIFY(QDir().mkdir(m_path));
        }
        const auto reopen = qScopeGuard([&] { ::chmod(QFile::encodeName(m_folder->path()).constData(), 0755); });
        struct stat before;
        QCOMPARE(::lstat(target.constData(), &before), 0);

        const FileResult result = document.saveAs(m_path);
        modes.reset();
        QCOMPARE(bool(result), saved);
        QVERIFY2(result.error.contains(why), qPrintable(result.error));
        QCOMPARE(document.isModified(), !saved);
        struct stat after;
        QCOMPARE(::lstat(target.constData(), &after), 0);
        // What was in the place is still there: the link and whatever is no file.
        QCOMPARE(after.st_mode & S_IFMT, before.st_mode & S_IFMT);
        if (place == "link" || place == "link to a link")
            QCOMPARE(test::readFile(real), "new old");
        else if (place == "hard link")
            QVERIFY(test::readFile(m_path) == "new old" && test::readFile(real) == "old"
                    && (after.st_mode & 0777) == 0640);
        else if (S_ISREG(before.st_mode))
            QCOMPARE(test::readFile(m_path), "old");
        else if (place == "stranger's link")
            QCOMPARE(test::readFile(real), "old");
        if (place == "link to nothing")
            QVERIFY(!QFileInfo::exists(m_folder->filePath("gone.docx")));
        // Nothing is left behind.
        QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files | QDir::Hidden | QDir::System).filter(".docx.").size(),
                 0);
    }

    // A save through a link to the file waits for the file's turn, and another file has a turn of its own.
    void aFileAndALinkToItShareOneTurn()
    {
        const QString link = m_folder->filePath("link.docx");
        test::writeFile(m_path, "old");
        QVERIFY(QFile::link(m_path, link));
        SaveTurn mine(m_path);
        QVERIFY(mine.take());
        SaveTurn throughLink(link);
        QVERIFY(!throughLink.take());
        SaveTurn another(m_folder->filePath("another.docx"));
        QVERIFY(another.take());
        mine.release();
        QVERIFY(throughLink.take());
    }

    // A save waits for the file's turn, and looks whether another program has written the file, on a thread of its
    // own while the windows go on; the document keeps what the look found. A turn kept past the wait is not had.
    void aSaveWaitsForTheTurnAndLooksAwayFromTheWindows()
    {
        Document document;
        QVERIFY(openSaved(document));
        SaveTurn another(m_path);
        QVERIFY(another.take());
        Held held;
        bool letGo = false;
        // Meanwhile the other save puts its version in place and lets the turn go, and the look is held up.
        QTimer otherSave;
        otherSave.setInterval(1);
        connect(&otherSave, &QTimer::timeout, this, [&] {
            if (!letGo) {
                letGo = true;
                test::writeFile(m_path, "theirs");
                another.release();
            }
            if (held.reached.tryAcquire())
                held.goOn.release();
        });
        otherSave.start();
        Document::FileLook look = document.fileLook();
        const SaveLook found = takeTurnInBackground(m_path, &look, [&held] { held.here(); });
        otherSave.stop();
        QVERIFY(!held.heldUp);
        QVERIFY(found.turn && found.turn->isHeld() && found.changed && !found.quitting);
        QVERIFY(look.seen() == FileStamp::of(m_path));
        document.takeLook(look);
        QVERIFY(document.isChangedOnDisk());

        SaveTurn again(m_path);
        QVERIFY(!again.take());
        found.turn->release();
        QVERIFY(again.take());
        int turnsOfTheLoop = 0;
        QTimer windows;
        windows.setInterval(10);
        connect(&windows, &QTimer::timeout, this, [&] { ++turnsOfTheLoop; });
        windows.start();
        const SaveLook kept = takeTurnInBackground(m_path);
        QVERIFY(!kept.turn && !kept.changed);
        QVERIFY2(turnsOfTheLoop > SaveTurn::WaitMs / 100, qPrintable(QString::number(turnsOfTheLoop)));
    }

    void backupLastsAsLongAsTheChanges()
    {
        test::writeFile(m_path, "\uFEFFa\r\nb\r\nc\n");
        BackupStore store("ardo");
        {
            Document document;
            AutoBackup backup(document, store);
            QVERIFY(document.open(m_path));
            insertAt(document, 0, "new ");
            EVENTUALLY(!store.find(m_path).isEmpty());
        }
        const QString file = store.find(m_path);
        QCOMPARE(ZBackupCenterHelper::getPdfOriginalFilePath(file), m_path);
        QVERIFY(!(QFile::permissions(file) & QFile::ReadOther));
        QVERIFY(BackupStore("calq").find(m_path).isEmpty());

        Document document;
        AutoBackup backup(document, store);
        QVERIFY(document.open(m_path));
        QVERIFY(backup.restore());
        QVERIFY(document.isModified() && document.isRestored());
        QCOMPARE(store.find(m_path), file);

        QVERIFY(document.saveAs(m_folder->filePath("other.docx")));
        QCOMPARE(test::readFile(document.path()), "\uFEFFnew a\r\nb\r\nc\n");
        // It goes on the backups' thread.
        store.awaitWrites();
        QVERIFY(QFileInfo(file).dir().isEmpty(QDir::Files | QDir::Hidden));
    }

    // A backup is written while the windows go on: what is typed meanwhile comes into the next one, and a text that
    // its backup holds already is not written again.
    void aBackupIsWrittenWhileTheWindowsGoOn()
    {
        BackupStore store("ardo");
        Document document;
        AutoBackup backup(document, store);
        QVERIFY(openSaved(document));
        Held held;
        // Let go by the test's own thread, which can do so only while it runs.
        held.holdBackupsOf(store);

        insertAt(document, 0, "A ");
        EVENTUALLY(held.reached.available() > 0);
        insertAt(document, 0, "B ");
        bool answered = false;
        QTimer::singleShot(0, this, [&answered] { answered = true; });
        EVENTUALLY(answered);
        held.goOn.release();
        EVENTUALLY(held.reached.available() > 1);
        held.goOn.release();
        EVENTUALLY(test::readFile(store.find(m_path)) == "B A saved");
        QVERIFY(!held.heldUp);
        QVERIFY(backup.problem().isEmpty());

        store.setBeforeStep({});
        const QString latest = store.find(m_path);
        insertAt(document, 0, "C ");
        document.text()->undo();
        backup.flush();
        QCOMPARE(store.find(m_path), latest);
        QCOMPARE(docxBackups(), {QFileInfo(latest).fileName()});
        insertAt(document, 0, "C ");
        backup.flush();
        QCOMPARE(test::readFile(store.find(m_path)), "C B A saved");

        // A backup that must be up to date, as before a save, waits for the one being written and then takes in what
        // was typed since.
        store.setBeforeStep([&](BackupStore::Step step) {
            if (step == BackupStore::Step::Backup && held.reached.available() < 3) {
                held.here();
            }
        });
        insertAt(document, 0, "D ");
        EVENTUALLY(held.reached.available() > 2);
        insertAt(document, 0, "E ");
        std::thread letGo([&held] {
            QThread::msleep(200);
            held.goOn.release();
        });
        backup.flush();
        letGo.join();
        QVERIFY(!held.heldUp);
        QCOMPARE(test::readFile(store.find(m_path)), "E D C B A saved");
        QCOMPARE(docxBackups().size(), 1);
    }

    // The backup that comes before a save is written on the store's thread, after the one being written there, and
    // only where that one does not hold the save's text already.
    void aSavesBackupFollowsTheOneBeingWritten()
    {
        BackupStore store("ardo");
        Document document;
        AutoBackup backup(document, store);
        QVERIFY(openSaved(document));
        Held held;
        held.holdBackupsOf(store);
        const auto snapshot = [&document] { return std::make_shared<Document::Snapshot>(document.snapshot()); };
        const auto answers = [this] {
            bool answered = false;
            QTimer::singleShot(0, this, [&answered] { answered = true; });
            return QTest::qWaitFor([&answered] { return answered; }, test::Patience);
        };

        insertAt(document, 0, "A ");
        EVENTUALLY(held.reached.available() == 1);
        backup.flushBeforeSave(snapshot());
        QVERIFY(answers());
        held.goOn.release();
        backup.flush();
        QCOMPARE(held.reached.available(), 1);
        QCOMPARE(test::readFile(store.find(m_path)), "A saved");

        insertAt(document, 0, "B ");
        EVENTUALLY(held.reached.available() == 2);
        insertAt(document, 0, "C ");
        backup.flushBeforeSave(snapshot());
        QVERIFY(answers());
        held.goOn.release(2);
        EVENTUALLY(held.reached.available() == 3 && test::readFile(store.find(m_path)) == "C B A saved");
        backedUpOnce(backup, held, 3);
    }

    // A backup that the process is asked for, as at a suspension, is written on the store's thread after those on their
    // way there, however many, and only where they do not hold its text already; the store's next job finds it done.
    void aForcedBackupFollowsTheOnesOnTheirWay()
    {
        BackupStore store("ardo");
        Document document;
        AutoBackup backup(document, store);
        QVERIFY(openSaved(document));
        Held held;
        held.holdBackupsOf(store);

        insertAt(document, 0, "A ");
        EVENTUALLY(held.reached.available() == 1);
        insertAt(document, 0, "B ");
        backup.flushInBackground(RecoveryRecord::IfOthers::Refuse);
        insertAt(document, 0, "C ");
        backup.flushInBackground(RecoveryRecord::IfOthers::Refuse);
        // Nothing typed since: the one before holds it.
        backup.flushInBackground(RecoveryRecord::IfOthers::Refuse);
        std::atomic<bool> done = false;
        store.later([&done] { done = true; });
        QVERIFY(!done);
        held.goOn.release(3);
        EVENTUALLY(done);
        QCOMPARE(held.reached.available(), 3);
        QCOMPARE(test::readFile(store.find(m_path)), "C B A saved");
        backedUpOnce(backup, held, 3);
    }

    // A save is put into bytes and written on the backups' thread while the windows go on, once its text is backed up:
    // what is typed meanwhile stays unsaved, and a save that fails leaves the document as it was.
    void aSaveIsWrittenWhileTheWindowsGoOn()
    {
        BackupStore store("ardo");
        Document document;
        AutoBackup backup(document, store);
        QVERIFY(openSaved(document));
        Held held;
        QByteArray backedUp;
        setBeforePlacingFile([&] {
            backedUp = test::readFile(store.find(m_path));
            held.here();
        });
        const auto placeAtOnce = qScopeGuard([] { setBeforePlacingFile({}); });
        // The user types while the file is being written.
        QByteArray fileMeanwhile;
        std::function<void()> meanwhile = [&document] { insertAt(document, 0, "B "); };
        QTimer user;
        user.setInterval(1);
        connect(&user, &QTimer::timeout, this, [&] {
            if (!held.reached.tryAcquire())
                return;
            fileMeanwhile = test::readFile(m_path);
            meanwhile();
            held.goOn.release();
        });
        user.start();

        insertAt(document, 0, "A ");
        QVERIFY(saveInBackground(document, m_path, store, backup));
        QVERIFY(!held.heldUp);
        QCOMPARE(backedUp, "A saved");
        QCOMPARE(fileMeanwhile, "saved");
        QCOMPARE(test::readFile(m_path), "A saved");
        QCOMPARE(document.bytes(), "B A saved");
        QVERIFY(document.isModified());
        QVERIFY(!document.isChangedOnDisk());
        // Not even the text that the file holds counts as saved once undone back to: the document cannot tell it.
        document.text()->undo();
        QCOMPARE(document.bytes(), "A saved");
        QVERIFY(document.isModified());
        document.text()->undo();
        QVERIFY(document.isModified());

        document.text()->redo();
        meanwhile = [] {};
        QVERIFY(saveInBackground(document, m_path, store, backup));
        QVERIFY(!held.heldUp);
        QCOMPARE(test::readFile(m_path), "A saved");
        QVERIFY(!document.isModified());
        QVERIFY(store.find(m_path).isEmpty());

        // Undone meanwhile back to the text that the file held, the document has changes again once it is saved, and
        // they are backed up.
        insertAt(document, 0, "C ");
        meanwhile = [&document] { document.text()->undo(); };
        QVERIFY(saveInBackground(document, m_path, store, backup));
        QCOMPARE(test::readFile(m_path), "C A saved");
        QVERIFY(document.isModified());
        backup.flush();
        QCOMPARE(test::readFile(store.find(m_path)), "A saved");

        user.stop();
        const QString elsewhere = m_folder->filePath("missing/c.docx");
        QVERIFY(!saveInBackground(document, elsewhere, store, backup));
        QCOMPARE(document.path(), m_path);
        QVERIFY(document.isModified() && !QFileInfo::exists(elsewhere));
    }

    // A document saved as another file while more is typed keeps no backup under its old name: the next one holds what
    // was typed, under the new name.
    void aSaveElsewhereWhileTypingLeavesNoBackupBehind()
    {
        BackupStore store("ardo");
        Document document;
        AutoBackup backup(document, store);
        QVERIFY(openSaved(document));
        insertAt(document, 0, "A ");
        backup.flush();
        QVERIFY(!store.find(m_path).isEmpty());
        setBeforePlacingFile([&document] {
            QMetaObject::invokeMethod(
                &document, [&document] { insertAt(document, 0, "B "); }, Qt::BlockingQueuedConnection);
        });
        const auto placeAtOnce = qScopeGuard([] { setBeforePlacingFile({}); });

        const QString elsewhere = m_folder->filePath("other.docx");
        QVERIFY(saveInBackground(document, elsewhere, store, backup));
        QCOMPARE(test::readFile(elsewhere), "A saved");
        QVERIFY(document.path() == elsewhere && document.isModified());
        QVERIFY(store.find(m_path).isEmpty());
        QVERIFY(!store.isListed(m_path));
        backup.flush();
        QCOMPARE(test::readFile(store.find(elsewhere)), "B A saved");
    }

    // The same where the backup of what was typed falls due while the file is written: it waits behind the save under
    // the old name, holds every change, and goes with that name; the text is then backed up under the new one at once.
    void aBackupDueWhileSavingElsewhereFollowsTheNewName()
    {
        BackupStore store("ardo");
        Document document;
        AutoBackup backup(document, store);
        QVERIFY(openSaved(document));
        QSemaphore goOn;
        std::atomic<bool> heldUp = false;
        setBeforePlacingFile([&] {
            QMetaObject::invokeMethod(
                &document, [&document] { insertAt(document, 0, "B "); }, Qt::BlockingQueuedConnection);
            heldUp = !goOn.tryAcquire(1, 10000);
        });
        const auto placeAtOnce = qScopeGuard([] { setBeforePlacingFile({}); });

        insertAt(document, 0, "A ");
        // Past the backup's delay, which began with that change.
        QTimer::singleShot(AutoBackup::DelayMs + 200, Qt::PreciseTimer, this, [&goOn] { goOn.release(); });
        const QString elsewhere = m_folder->filePath("other.docx");
        QVERIFY(saveInBackground(document, elsewhere, store, backup));
        QVERIFY(!heldUp);
        QCOMPARE(test::readFile(elsewhere), "A saved");
        QVERIFY(document.path() == elsewhere && document.isModified());
        QVERIFY(!store.isListed(m_path));
        // Not a whole delay later.
        QTRY_VERIFY_WITH_TIMEOUT(!store.find(elsewhere).isEmpty(), AutoBackup::DelayMs / 2);
        QCOMPARE(test::readFile(store.find(elsewhere)), "B A saved");
    }

    // A copy, as the shell asks for one to keep, is written on the backups' thread too, and is told of from the event
    // loop; the document and its backup stay as they were.
    void aCopyIsWrittenWhileTheWindowsGoOn()
    {
        BackupStore store("ardo");
        Document document;
        AutoBackup backup(document, store);
        QVERIFY(openSaved(document));
        insertAt(document, 0, "A ");
        backup.flush();
        std::optional<FileResult> told;
        const auto tell = [&told](const FileResult &written) { told = written; };

        const QString copy = m_folder->filePath("copy.docx");
        copyInBackground(document, copy, store, tell);
        insertAt(document, 0, "B ");
        QVERIFY(!told);
        EVENTUALLY(told.has_value());
        QVERIFY(*told);
        QCOMPARE(test::readFile(copy), "A saved");
        QCOMPARE(test::readFile(m_path), "saved");
        QVERIFY(document.path() == m_path && document.isModified());
        QCOMPARE(test::readFile(store.find(m_path)), "A saved");

        told.reset();
        copyInBackground(document, m_folder->filePath("missing/copy.docx"), store, tell);
        EVENTUALLY(told.has_value());
        QVERIFY(!*told);
    }

    // A change made while a backup is being written keeps its own delay: when that runs out before the backup is done,
    // the change is backed up as soon as it is, not a whole delay later.
    void aChangeMadeWhileABackupIsWrittenKeepsItsDelay()
    {
        BackupStore store("ardo");
        Document document;
        AutoBackup backup(document, store);
        QVERIFY(openSaved(document));
        std::atomic<int> backups = 0;
        QSemaphore goOn;
        std::atomic<bool> heldUp = false;
        store.setBeforeStep([&](BackupStore::Step step) {
            if (step == BackupStore::Step::Backup && backups++ == 0)
                heldUp = !goOn.tryAcquire(1, test::Patience);
        });

        insertAt(document, 0, "A ");
        EVENTUALLY(backups > 0);
        insertAt(document, 0, "B ");
        // The time that passes is what is tested: the delay of "B " runs out while the backup of "A " is held.
        QTest::qWait(AutoBackup::DelayMs + 200);
        QCOMPARE(backups, 1);
        goOn.release();
        QTRY_VERIFY_WITH_TIMEOUT(test::readFile(store.find(m_path)) == "B A saved", AutoBackup::DelayMs / 2);
        QVERIFY(!heldUp);
        QCOMPARE(backups, 2);
        QVERIFY(backup.problem().isEmpty());
    }

    // The backup of a document that another running shell edits is that shell's: this process neither brings it back,
    // nor replaces it with its own, nor takes it off when its own changes are discarded. One whose shell has ended, or
    // that names none, is a crash's, and this process takes it over.
    void aBackupOfAnotherRunningShellIsLeftToIt_data()
    {
        QTest::addColumn<QString>("owner");
        QTest::addColumn<bool>("othersLive");
        QTest::addColumn<bool>("away");
        QTest::newRow("running") << "running" << true << false;
        // Its folder cannot be looked in, as on a disk that is not there now: its backup is not known to have gone.
        QTest::newRow("running, its folder away") << "running" << true << true;
        QTest::newRow("ended") << "ended" << false << false;
        QTest::newRow("id gone to another program") << "reused" << false << false;
        QTest::newRow("none, as older versions write") << "none" << false << false;
    }
    void aBackupOfAnotherRunningShellIsLeftToIt()
    {
        QFETCH(QString, owner);
        QFETCH(bool, othersLive);
        QFETCH(bool, away);
        test::OtherRun shell;
        QVERIFY(shell.started());
        ZBackupRecord::Owners owners;
        const qint64 pid = shell.pid();
        if (owner == "running")
            owners.insert(m_path, ZBackupRecord::Owner::process(pid));
        else if (owner == "reused")
            owners.insert(m_path, {pid, "zardo"});
        else if (owner == "ended") {
            const ZBackupRecord::Owner was = ZBackupRecord::Owner::process(pid);
            QVERIFY(shell.end());
            owners.insert(m_path, was);
        }
        const QString name =
            ZBackupCenterHelper::encodeBackupFileName(m_path, QDateTime::currentDateTime().addSecs(-100));
        const QString theirs =
            away ? m_folder->filePath("away/" + name) : ZBackupCenterHelper::backupPath() + '/' + name;
        if (!away)
            test::writeFile(theirs, "their changes");
        const QString record = ZBackupRecord::pathOf("ardo");
        QVERIFY(ZBackupRecord::store(record, {{m_path, theirs}}, owners));

        BackupStore store("ardo");
        Document document;
        AutoBackup backup(document, store);
        QVERIFY(openSaved(document));
        QCOMPARE(backup.restore(), !othersLive);
        QCOMPARE(document.isRestored(), !othersLive);
        if (othersLive) {
            QVERIFY(store.find(m_path).isEmpty());
            // This process's own changes find no place on the list, and the other shell's backup stays.
            insertAt(document, 0, "mine ");
            backup.flush();
            QVERIFY(!backup.problem().isEmpty());
            store.remove(m_path);
            backup.discard();
            QCOMPARE(ZBackupRecord::read(record).entries, (ZBackupRecord::Entries{{m_path, theirs}}));
            QCOMPARE(ZBackupRecord::read(record).owners, owners);
            if (!away)
                QCOMPARE(test::readFile(theirs), "their changes");
            QCOMPARE(docxBackups(), away ? QStringList() : QStringList{name});
        } else {
            QCOMPARE(store.find(m_path), theirs);
            QCOMPARE(ZBackupRecord::read(record).owners.value(m_path),
                     ZBackupRecord::Owner::process(QCoreApplication::applicationPid()));
            backup.discard();
            QVERIFY(!QFile::exists(theirs));
            QVERIFY(!QFile::exists(record));
        }
    }

    // A process that goes while another running shell owns the backup of its document would take its own changes
    // along: its last backup is listed apart, as a new document that tells whose changes it holds, and the other
    // shell's entry stays as it was. An application without new documents has no name to list it under, and the
    // backup goes.
    void changesThatAnotherShellsBackupKeepsFromTheListOutliveTheProcess_data()
    {
        QTest::addColumn<QString>("untitledName");
        QTest::newRow("listed apart") << "Document%1";
        QTest::newRow("no name for a new document") << "";
    }
    void changesThatAnotherShellsBackupKeepsFromTheListOutliveTheProcess()
    {
        QFETCH(QString, untitledName);
        test::OtherRun shell;
        QVERIFY(shell.started());
        const ZBackupRecord::Owners theirOwner{{m_path, ZBackupRecord::Owner::process(shell.pid())}};
        const QString theirs = ZBackupCenterHelper::backupPath() + '/'
                               + ZBackupCenterHelper::encodeBackupFileName(m_path, QDateTime::currentDateTime());
        test::writeFile(theirs, "their changes");
        const QString record = ZBackupRecord::pathOf("ardo");
        QVERIFY(ZBackupRecord::store(record, {{m_path, theirs}}, theirOwner));

        test::writeFile(m_path, "saved");
        BackupStore store("ardo", untitledName);
        Document document;
        AutoBackup backup(document, store);
        QVERIFY(document.open(m_path));
        insertAt(document, 0, "mine ");
        backup.flush();
        QVERIFY(!backup.problem().isEmpty());
        QCOMPARE(ZBackupRecord::read(record).entries, (ZBackupRecord::Entries{{m_path, theirs}}));

        // What says whose changes it holds is there by the time it is listed, for a process that goes right after.
        QString labelAsListed;
        store.setBeforeChange([&] { labelAsListed = ZBackupCenterHelper::getPdfOriginalFilePath(theirs); });
        backup.flush(RecoveryRecord::IfOthers::ListApart);
        store.setBeforeChange({});
        const ZBackupRecord::Reading listed = ZBackupRecord::read(record);
        QCOMPARE(listed.entries.value(m_path), theirs);
        QCOMPARE(listed.owners.value(m_path), theirOwner.value(m_path));
        QCOMPARE(test::readFile(theirs), "their changes");
        if (untitledName.isEmpty()) {
            QVERIFY(!backup.problem().isEmpty());
            QCOMPARE(listed.entries.size(), 1);
            QCOMPARE(docxBackups(), {QFileInfo(theirs).fileName()});
            return;
        }
        QVERIFY2(backup.problem().isEmpty(), qPrintable(backup.problem()));
        QCOMPARE(labelAsListed, m_path);
        QCOMPARE(listed.entries.size(), 2);
        const QString mine = listed.entries.value("Document1");
        QCOMPARE(test::readFile(mine), "mine saved");
        QCOMPARE(listed.owners.value("Document1"), ZBackupRecord::Owner::process(QCoreApplication::applicationPid()));
        QCOMPARE(ZBackupCenterHelper::getPdfOriginalFilePath(mine), m_path);

        // The next start, once both have ended, brings it back as a new document of its own.
        QVERIFY(shell.end());
        BackupStore next("ardo", untitledName);
        Document untitled("Document1");
        AutoBackup restored(untitled, next);
        QVERIFY(restored.restore());
        QCOMPARE(untitled.text()->toPlainText(), "mine saved");
        QCOMPARE(untitled.restoredChangesOf(), m_path);
    }

    // The process of another shell that edits the document too may take the document's place on the list as it goes,
    // and set this process's backup apart as a new document. The next backup of this process holds all that one held
    // and takes its place, whether it lists the document or, while the other shell still runs, is listed apart itself;
    // changes that the user gives up go from wherever their backup is listed. The next start brings each text back
    // once, and none that was given up.
    void aBackupThatAnotherProcessSetApartIsReplacedByTheNext_data()
    {
        QTest::addColumn<bool>("otherRuns");
        QTest::addColumn<bool>("backedUpAgain");
        QTest::newRow("the other shell has ended") << false << true;
        QTest::newRow("the other shell runs") << true << true;
        QTest::newRow("given up, the other shell has ended") << false << false;
        QTest::newRow("given up, the other shell runs") << true << false;
    }
    void aBackupThatAnotherProcessSetApartIsReplacedByTheNext()
    {
        QFETCH(bool, otherRuns);
        QFETCH(bool, backedUpAgain);
        test::OtherRun shell;
        QVERIFY(shell.started());
        const ZBackupRecord::Owner other = ZBackupRecord::Owner::process(shell.pid());
        if (!otherRuns)
            QVERIFY(shell.end());
        EditedBackup edit(m_path, "mine, ", "Document%1");
        QVERIFY(edit.opened);
        const QString mine = edit.mine;
        QCOMPARE(test::readFile(mine), "mine, saved");

        const QString record = ZBackupRecord::pathOf("ardo");
        const ZBackupRecord::Owner self = ZBackupRecord::read(record).owners.value(m_path);
        const QString theirs =
            ZBackupCenterHelper::backupPath() + '/'
            + ZBackupCenterHelper::encodeBackupFileName(m_path, QDateTime::currentDateTime().addSecs(-60));
        test::writeFile(theirs, "their changes");
        QVERIFY(ZBackupRecord::store(record, {{m_path, theirs}, {"Document1", mine}},
                                     {{m_path, other}, {"Document1", self}}));
        if (!backedUpAgain) {
            edit.backup.discard();
            QVERIFY(!QFile::exists(mine));
            const ZBackupRecord::Reading left = ZBackupRecord::read(record);
            QCOMPARE(left.entries, (ZBackupRecord::Entries{{m_path, theirs}}));
            QCOMPARE(left.owners.value(m_path), other);
            QCOMPARE(test::readFile(theirs), "their changes");
            return;
        }

        insertAt(edit.document, 0, "more, ");
        edit.backup.flush(RecoveryRecord::IfOthers::ListApart);
        QVERIFY2(edit.backup.problem().isEmpty(), qPrintable(edit.backup.problem()));
        QVERIFY(!QFile::exists(mine));
        const ZBackupRecord::Reading listed = ZBackupRecord::read(record);
        QCOMPARE(listed.entries.size(), 2);
        const QString latest = listed.entries.value(otherRuns ? "Document1" : m_path);
        QCOMPARE(test::readFile(latest), "more, mine, saved");
        QCOMPARE(listed.owners.value(otherRuns ? "Document1" : m_path), self);
        const QString theirsAs = otherRuns ? m_path : "Document1";
        QCOMPARE(listed.entries.value(theirsAs), theirs);
        QCOMPARE(listed.owners.value(theirsAs), other);
        QCOMPARE(test::readFile(theirs), "their changes");

        edit.backup.discard();
        QVERIFY(!QFile::exists(latest));
        QCOMPARE(ZBackupRecord::read(record).entries, (ZBackupRecord::Entries{{theirsAs, theirs}}));
        QCOMPARE(test::readFile(theirs), "their changes");
    }

    // The process of another shell that edits the document too may name its first backup by the same second as this
    // process names its own, and may put it on the list, or not yet, while this one writes: neither writes over the
    // other's file, and a backup that the list turns down removes none but itself. Each that is written takes the next
    // second that is free, under a name that tells its document and its time as any other.
    void backupsOfOneSecondKeepApart_data()
    {
        QTest::addColumn<bool>("listed");
        QTest::newRow("theirs on the list first") << true;
        QTest::newRow("theirs written, not yet listed") << false;
    }
    void backupsOfOneSecondKeepApart()
    {
        QFETCH(bool, listed);
        test::OtherRun shell;
        QVERIFY(shell.started());
        const QDateTime second = QDateTime::fromString("20261230143612", "yyyyMMddHHmmss");
        const auto nameAt = [this, &second](int later) {
            return ZBackupCenterHelper::backupPath() + '/'
                   + ZBackupCenterHelper::encodeBackupFileName(m_path, second.addSecs(later));
        };
        const QString theirs = nameAt(0);
        const QString record = ZBackupRecord::pathOf("ardo");
        const ZBackupRecord::Owners theirOwner{{m_path, ZBackupRecord::Owner::process(shell.pid())}};

        BackupStore store("ardo");
        // The other process writes between this one's look at the list and its naming of the backup.
        store.setClock([&] {
            if (!QFile::exists(theirs)) {
                test::writeFile(theirs, "their changes");
                if (listed)
                    ZBackupRecord::store(record, {{m_path, theirs}}, theirOwner);
            }
            return second;
        });
        QCOMPARE(bool(store.write(m_path, "my changes")), !listed);
        QCOMPARE(test::readFile(theirs), "their changes");
        if (listed) {
            QCOMPARE(ZBackupRecord::read(record).entries, (ZBackupRecord::Entries{{m_path, theirs}}));
            QCOMPARE(ZBackupRecord::read(record).owners, theirOwner);
            QCOMPARE(docxBackups(), {QFileInfo(theirs).fileName()});
            return;
        }
        QCOMPARE(store.find(m_path), nameAt(1));
        QCOMPARE(test::readFile(nameAt(1)), "my changes");
        QCOMPARE(ZBackupCenterHelper::backupTime(nameAt(1)), second.addSecs(1));
        QCOMPARE(ZBackupCenterHelper::getPdfOriginalFilePath(nameAt(1)), m_path);

        // Its own backup of the same second is replaced as ever, once the next one is on the list.
        QVERIFY(store.write(m_path, "more of my changes"));
        QCOMPARE(store.find(m_path), nameAt(2));
        QCOMPARE(test::readFile(nameAt(2)), "more of my changes");
        QCOMPARE(docxBackups(), (QStringList{QFileInfo(theirs).fileName(), QFileInfo(nameAt(2)).fileName()}));
        QCOMPARE(test::readFile(theirs), "their changes");
    }

    // The list may come to name another run's backup of a document that is open here: that of a shell that has ended
    // since, or of an older version, which name no owner. It holds changes that are not this process's, and this
    // process's next backup takes its place on the list but leaves its file for the user to find; its own backups it
    // replaces as ever.
    void aBackupOfAnotherRunOutlivesTheBackupThatReplacesIt_data()
    {
        QTest::addColumn<bool>("owned");
        QTest::addColumn<QString>("where");
        QTest::newRow("its shell ended") << true << "here";
        QTest::newRow("no owner named") << false << "here";
        // The list still names the folder that the backups were moved from.
        QTest::newRow("moved with the folder") << true << "moved";
        // Its folder cannot be looked in, as on a disk that is not there now.
        QTest::newRow("its folder away") << true << "away";
    }
    void aBackupOfAnotherRunOutlivesTheBackupThatReplacesIt()
    {
        QFETCH(bool, owned);
        QFETCH(QString, where);
        test::OtherRun shell;
        QVERIFY(shell.started());
        ZBackupRecord::Owners owners;
        if (owned)
            owners.insert(m_path, ZBackupRecord::Owner::process(shell.pid()));
        QVERIFY(shell.end());
        const QString name =
            ZBackupCenterHelper::encodeBackupFileName(m_path, QDateTime::currentDateTime().addSecs(-100));
        const QString stored = ZBackupCenterHelper::backupPath() + '/' + name;
        if (where != "away")
            test::writeFile(stored, "their changes");
        const QString theirs = where == "here" ? stored : m_folder->filePath(where + '/' + name);
        const QString record = ZBackupRecord::pathOf("ardo");
        QVERIFY(ZBackupRecord::store(record, {{m_path, theirs}}, owners));

        // Theirs stays listed as a new document, under a name that no running process has taken.
        os::NamedMutex taken("zdocument/ardo/Document1");
        QVERIFY(taken.tryLock());
        BackupStore store("ardo", "Document%1");
        QVERIFY(store.write(m_path, "my changes"));
        const QString mine = store.find(m_path);
        QVERIFY(mine != theirs);
        QCOMPARE(test::readFile(mine), "my changes");
        QCOMPARE(test::readFile(stored), where != "away" ? "their changes" : QByteArray());
        const auto listsTheirs = [&] {
            const ZBackupRecord::Reading listed = ZBackupRecord::read(record);
            return listed.entries.size() == 2 && listed.entries.value("Document2") == theirs
                   && listed.owners.value("Document2") == owners.value(m_path);
        };
        QVERIFY(listsTheirs());

        QVERIFY(store.write(m_path, "more of my changes"));
        QVERIFY(!QFile::exists(mine));
        QCOMPARE(test::readFile(store.find(m_path)), "more of my changes");
        if (where != "away")
            QCOMPARE(test::readFile(stored), "their changes");
        QVERIFY(listsTheirs());
    }

    // Another shell may take this process's backup over while this process gives it up, as one does that recovers the
    // backups of a run whose shell has crashed, or another run's backup may take its place on the list: the list keeps
    // what the other left there, and each backup stays in the folder. Only this shell's own entry takes its file along.
    void aBackupThatChangesHandsAsItIsDiscardedStays_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::newRow("nothing") << "nothing";
        QTest::newRow("taken over by a running shell") << "running";
        QTest::newRow("taken over by a shell that has ended since") << "ended";
        QTest::newRow("replaced by another run's backup") << "replaced";
    }
    void aBackupThatChangesHandsAsItIsDiscardedStays()
    {
        QFETCH(QString, meanwhile);
        test::OtherRun shell;
        QVERIFY(shell.started());
        const ZBackupRecord::Owner other = ZBackupRecord::Owner::process(shell.pid());
        if (meanwhile != "running")
            QVERIFY(shell.end());
        const QString record = ZBackupRecord::pathOf("ardo");
        const QString theirs =
            ZBackupCenterHelper::backupPath() + '/'
            + ZBackupCenterHelper::encodeBackupFileName(m_path, QDateTime::currentDateTime().addSecs(-60));

        EditedBackup edit(m_path, "mine, ");
        QVERIFY(edit.opened);
        const QString mine = edit.mine;
        QCOMPARE(test::readFile(mine), "mine, saved");

        ZBackupRecord::Entries entries;
        ZBackupRecord::Owners owners;
        edit.store.setBeforeChange([&] {
            if (meanwhile == "nothing")
                return;
            if (meanwhile == "replaced")
                test::writeFile(theirs, "their changes");
            entries = {{m_path, meanwhile == "replaced" ? theirs : mine}};
            owners = {{m_path, other}};
            QVERIFY(ZBackupRecord::store(record, entries, owners));
        });
        edit.backup.discard();
        if (meanwhile == "nothing") {
            QVERIFY(!QFile::exists(mine));
            QVERIFY(!QFile::exists(record));
            return;
        }
        QCOMPARE(ZBackupRecord::read(record).entries, entries);
        QCOMPARE(ZBackupRecord::read(record).owners, owners);
        QCOMPARE(test::readFile(mine), "mine, saved");
        if (meanwhile == "replaced")
            QCOMPARE(test::readFile(theirs), "their changes");
    }

    // A list that has been damaged since this process recorded its backup may have lost the entry, and the list made in
    // its place names the backup again, as it names every backup that no list names. Changes that are given up go all
    // the same: the list is mended as they go, and does not bring them back.
    void aBackupThatIsGivenUpGoesAlsoFromADamagedList_data()
    {
        QTest::addColumn<bool>("lost");
        QTest::newRow("entry lost with the damage") << true;
        QTest::newRow("entry before the damage") << false;
    }
    void aBackupThatIsGivenUpGoesAlsoFromADamagedList()
    {
        QFETCH(bool, lost);
        EditedBackup edit(m_path, "given up, ");
        QVERIFY(edit.opened);
        const QString mine = edit.mine;
        QCOMPARE(test::readFile(mine), "given up, saved");

        const QString record = ZBackupRecord::pathOf("ardo");
        const QByteArray sound = test::readFile(record);
        test::writeFile(record, lost ? QByteArray("<?xml version=\"1.0\"?><recover><files><file id=\"/d/other.docx\" "
                                                  "backup=\"/b/other\"/><fi")
                                     : sound.left(sound.indexOf("</files>")));
        edit.backup.discard();
        QVERIFY(!QFile::exists(mine));
        QVERIFY(!ZBackupRecord::read(record).isDamaged());
        // The next backup of another document finds the list as the discard left it.
        QVERIFY(BackupStore("ardo").write(m_folder->filePath("other.docx"), "other changes"));
        QVERIFY(!ZBackupRecord::read(record).entries.contains(m_path));
        QVERIFY(BackupStore("ardo").find(m_path).isEmpty());
    }

    // So it is where this process replaces its backup by the next, brings a crashed run's backup back, or gives up one
    // that cannot come back, as one that cannot be read: the list may have changed since this process
    // looked at it, and a backup that another run has taken over, or put in the place of the one found, is neither
    // deleted nor taken off the list, nor taken over, and so not deleted later either as this process's own.
    void aBackupThatChangesHandsAsItIsReplacedOrBroughtBackStays_data()
    {
        QTest::addColumn<QString>("step");
        QTest::newRow("replaced by the next backup") << "next";
        QTest::newRow("brought back") << "restore";
        QTest::newRow("given up, as it cannot be read") << "given up";
    }
    void aBackupThatChangesHandsAsItIsReplacedOrBroughtBackStays()
    {
        QFETCH(QString, step);
        test::OtherRun shell;
        QVERIFY(shell.started());
        const ZBackupRecord::Owners crashed{{m_path, ZBackupRecord::Owner::process(shell.pid())}};
        QVERIFY(shell.end());
        const QString record = ZBackupRecord::pathOf("ardo");
        const auto nameAt = [this](int secondsAgo) {
            return ZBackupCenterHelper::backupPath() + '/'
                   + ZBackupCenterHelper::encodeBackupFileName(m_path,
                                                               QDateTime::currentDateTime().addSecs(-secondsAgo));
        };
        test::writeFile(m_path, "saved");
        BackupStore store("ardo");

        if (step == "next") {
            QVERIFY(store.write(m_path, "mine"));
            const QString mine = store.find(m_path);
            // A shell that started once this one had crashed takes it over, and has ended since.
            store.setClock([&] {
                ZBackupRecord::store(record, {{m_path, mine}}, crashed);
                return QDateTime::currentDateTime();
            });
            QVERIFY(store.write(m_path, "more of mine"));
            QCOMPARE(test::readFile(store.find(m_path)), "more of mine");
            QCOMPARE(test::readFile(mine), "mine");
            return;
        }

        const QString found = nameAt(120);
        const QString theirs = nameAt(60);
        test::writeFile(found, "changes of a crash");
        QVERIFY(ZBackupRecord::store(record, {{m_path, found}}, crashed));
        // Another process lists a backup of another crashed run in its place.
        store.setBeforeChange([&] {
            test::writeFile(theirs, "changes of another crash");
            QVERIFY(ZBackupRecord::store(record, {{m_path, theirs}}, crashed));
        });
        Document document;
        AutoBackup backup(document, store);
        QVERIFY(document.open(m_path));
        const test::FileModesHeld modes;
        QVERIFY(modes.holds());
        const QFile::Permissions readable = QFile::permissions(found);
        if (step == "given up")
            QVERIFY(QFile::setPermissions(found, {}));
        const bool restored = backup.restore();
        QVERIFY(QFile::setPermissions(found, readable));
        QCOMPARE(restored, step == "restore");
        QCOMPARE(ZBackupRecord::read(record).entries, (ZBackupRecord::Entries{{m_path, theirs}}));
        QCOMPARE(ZBackupRecord::read(record).owners, crashed);

        store.setBeforeChange({});
        insertAt(document, 0, "mine, ");
        backup.flush();
        QCOMPARE(test::readFile(store.find(m_path)), restored ? "mine, changes of a crash" : "mine, saved");
        QCOMPARE(test::readFile(theirs), "changes of another crash");
        QCOMPARE(test::readFile(found), "changes of a crash");
    }

    // A backup appears under its name only whole, by a move, also when it takes a later second: a process stopped on
    // the way leaves no empty file under a backup's name, which a reader would take for the document's backup. One that
    // cannot be written whole, as on a full disk, leaves nothing behind, and the backup before it stays.
    void aBackupAppearsOnlyWhole()
    {
        const QDateTime second = QDateTime::fromString("20261230143612", "yyyyMMddHHmmss");
        const auto nameAt = [this, &second](int later) {
            return ZBackupCenterHelper::backupPath() + '/'
                   + ZBackupCenterHelper::encodeBackupFileName(m_path, second.addSecs(later));
        };
        QVERIFY(QDir().mkpath(ZBackupCenterHelper::backupPath()));
        test::Replacements first(nameAt(0));
        test::Replacements next(nameAt(1));
        QVERIFY(first.isWatching() && next.isWatching());
        BackupStore store("ardo");
        store.setClock([&second] { return second; });

        QVERIFY(store.write(m_path, "my changes"));
        QVERIFY(store.write(m_path, "more of my changes"));
        QCOMPARE(store.find(m_path), nameAt(1));
        QCOMPARE(test::readFile(nameAt(1)), "more of my changes");
        QCOMPARE(first.count(), 1);
        QCOMPARE(next.count(), 1);
        QCOMPARE(first.creations(), 0);
        QCOMPARE(next.creations(), 0);

        rlimit usual{};
        getrlimit(RLIMIT_FSIZE, &usual);
        const rlimit tight{100, usual.rlim_max};
        std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &tight);
        const FileResult written = store.write(m_path, QByteArray(200, 'x'));
        setrlimit(RLIMIT_FSIZE, &usual);
        QVERIFY(!written);
        QCOMPARE(store.find(m_path), nameAt(1));
        QCOMPARE(test::readFile(nameAt(1)), "more of my changes");
        QCOMPARE(
            QDir(ZBackupCenterHelper::backupPath()).entryList({"*.docx*", "*.base"}, QDir::Files | QDir::Hidden),
            QStringList({QFileInfo(BackupStore::baseNoteOf(nameAt(1))).fileName(), QFileInfo(nameAt(1)).fileName()}));
    }

    // A backup that is named by a later second, as the names of its own are taken, tells when it was made: what was
    // typed in between is not in it.
    void aBackupOfALaterSecondTellsWhenItWasMade()
    {
        const QDateTime now = QDateTime::currentDateTime();
        const auto nameAt = [this, &now](int later) {
            return ZBackupCenterHelper::backupPath() + '/'
                   + ZBackupCenterHelper::encodeBackupFileName(m_path, now.addSecs(later));
        };
        constexpr int Taken = 5;
        for (int later = 0; later < Taken; ++later)
            test::writeFile(nameAt(later), "another backup");
        BackupStore store("ardo");
        store.setClock([&now] { return now; });

        QVERIFY(store.write(m_path, "my changes"));
        const QDateTime written = QDateTime::currentDateTime();
        QCOMPARE(store.find(m_path), nameAt(Taken));
        const QDateTime told = ZBackupCenterHelper::backupTime(nameAt(Taken));
        QVERIFY2(told <= written && told > now.addSecs(-1), qPrintable(told.toString(Qt::ISODateWithMs)));
    }

    // A list of backups that does not read to its end is kept whole beside its place, with all that it names, and the
    // next backup goes on a new list that names every backup that can still be found, whether the damaged list still
    // names it or not.
    void aDamagedListOfBackupsIsSetAsideWhole_data()
    {
        QTest::addColumn<QByteArray>("damaged");
        QTest::addColumn<bool>("oneStillNamed");
        QTest::addColumn<bool>("keptBefore");
        const QByteArray sound = "<?xml version=\"1.0\"?><recover><files><file id=\"/d/one.docx\" backup=\"ONE\"/>"
                                 "<file id=\"/d/two.docx\" backup=\"/b/two\"/></files></recover>";
        QTest::newRow("cut short") << sound.left(sound.size() - 30) << true << false;
        QTest::newRow("random bytes") << QByteArray("\x01\x9c\xff<\x00\x17", 6) << false << false;
        QTest::newRow("of another shape") << QByteArray("[{\"id\": \"/d/one.docx\"}]") << false << false;
        QTest::newRow("kept by a writer killed before it mended it") << sound.left(sound.size() - 30) << true << true;
    }
    void aDamagedListOfBackupsIsSetAsideWhole()
    {
        QFETCH(QByteArray, damaged);
        QFETCH(bool, oneStillNamed);
        QFETCH(bool, keptBefore);
        // A backup that a document process made of /d/one.docx, with the note of its path.
        const QString one = ZBackupCenterHelper::backupPath() + '/'
                            + ZBackupCenterHelper::encodeBackupFileName("/d/one.docx", QDateTime::currentDateTime());
        test::writeFile(one, "one's changes");
        QVERIFY(ZBackupCenterHelper::recordOriginalFilePath(one, "/d/one.docx"));
        const QString record = ZBackupCenterHelper::defaultBackupPath() + "/rcvr_ardo.ini";
        damaged.replace("ONE", one.toUtf8());
        test::writeFile(record, damaged);
        // It stays in its place, whole, until the mended list takes it: a writer killed in between leaves it there.
        if (keptBefore) {
            const os::DamagedFile kept = os::setAsideDamaged(record, ZBackupRecord::What, "cut short",
                                                             os::identityOf(record), os::SetAside::KeepInPlace);
            QVERIFY(!kept.keptAs.isEmpty());
            QCOMPARE(test::readFile(kept.keptAs), damaged);
            QCOMPARE(test::readFile(record), damaged);
        }
        BackupStore store("ardo");
        QVERIFY(store.write(m_path, "unsaved"));
        const QStringList kept = QDir(ZBackupCenterHelper::defaultBackupPath()).entryList({"rcvr_ardo.ini.damaged-*"});
        QCOMPARE(kept.size(), 1);
        QCOMPARE(test::readFile(ZBackupCenterHelper::defaultBackupPath() + '/' + kept.first()), damaged);
        QCOMPARE(test::readFile(store.find(m_path)), "unsaved");
        QCOMPARE(BackupStore("ardo").find("/d/one.docx"), one);
        QCOMPARE(test::readFile(ZBackupCenterHelper::defaultBackupPath() + "/rcvr_ardo.ini").contains("/b/two"), false);
        QCOMPARE(damaged.contains(one.toUtf8()), oneStillNamed);
    }

    // A list of backups that cannot be read at all may name the backups of other documents: it is left whole, no
    // backup is recorded over it, and the program hears why, once; once it can be read again, backups go on in it.
    void aListOfBackupsThatCannotBeReadIsLeftAsItIs_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::newRow("no right to read") << false;
        QTest::newRow("a folder in its place") << true;
    }
    void aListOfBackupsThatCannotBeReadIsLeftAsItIs()
    {
        QFETCH(bool, folder);
        const QString record = ZBackupCenterHelper::defaultBackupPath() + "/rcvr_ardo.ini";
        const QByteArray sound = "<?xml version=\"1.0\"?><recover><files><file id=\"/d/other.docx\" "
                                 "backup=\"/b/other\"/></files></recover>";
        test::FileModesHeld modes;
        QVERIFY(modes.holds());
        if (folder) {
            QVERIFY(QDir().mkpath(record));
        } else {
            test::writeFile(record, sound);
            QVERIFY(QFile::setPermissions(record, {}));
        }
        QList<os::DamagedFile> heard;
        os::setDamagedFileListener([&heard](const os::DamagedFile &file) { heard << file; });
        const auto stopListening = qScopeGuard([] { os::setDamagedFileListener({}); });
        heard.clear();

        BackupStore store("ardo");
        QVERIFY(!store.write(m_path, "unsaved"));
        QVERIFY(!store.write(m_path, "unsaved again"));
        store.remove(m_path);
        QCOMPARE(QFileInfo(record).isDir(), folder);
        QVERIFY(QDir(ZBackupCenterHelper::defaultBackupPath()).entryList({"rcvr_ardo.ini.*"}).isEmpty());
        QCOMPARE(heard.size(), 1);
        QCOMPARE(heard.first().path, record);
        QVERIFY(heard.first().keptAs.isEmpty());
        QCOMPARE(heard.first().unreadable,
                 folder ? QStringLiteral("a folder is in its place") : QStringLiteral("Permission denied"));

        if (folder) {
            QVERIFY(QDir(record).removeRecursively());
            test::writeFile(record, sound);
        } else {
            QVERIFY(QFile::setPermissions(record, QFile::ReadOwner | QFile::WriteOwner));
            QCOMPARE(test::readFile(record), sound);
        }
        QVERIFY(store.write(m_path, "unsaved"));
        QCOMPARE(test::readFile(store.find(m_path)), "unsaved");
        QVERIFY(test::readFile(record).contains("/d/other.docx"));
    }

    // A writer that goes on without the lock, as one does while its holder is stopped, may put another list in place
    // between this process's reading of the list and its writing of it: the change is made again to that list, and
    // both backups stay on it.
    void aListWrittenMeanwhileKeepsItsEntries()
    {
        const QString other = m_folder->filePath("other.docx");
        BackupStore store("ardo");
        bool written = false;
        store.setBeforeListStored([&] {
            if (!std::exchange(written, true))
                QVERIFY(BackupStore("ardo").write(other, "other changes"));
        });
        QVERIFY(store.write(m_path, "unsaved"));
        QVERIFY(written);
        QCOMPARE(test::readFile(store.find(m_path)), "unsaved");
        QCOMPARE(test::readFile(BackupStore("ardo").find(other)), "other changes");
        QCOMPARE(ZBackupRecord::read(ZBackupRecord::pathOf("ardo")).entries.size(), 2);
    }

    // A backup whose writer went between writing it and listing it takes the place that the writer was to give it, for
    // the shell's start and for a document process alike, and loses no backup that the list named; one that was never
    // written leaves the list as it was. While its writer still writes, nobody takes it, and nobody's change of the
    // list loses its announcement. Whether an older backup of the same run is older is told by what the list named as
    // the backup was announced, not by the clock, which may have been set back in between; one that the run listed
    // after that holds all of it, while its file is there.
    void aBackupThatItsWriterDidNotLiveToListTakesItsPlace_data()
    {
        QTest::addColumn<QString>("listedOwner");
        QTest::addColumn<bool>("written");
        QTest::addColumn<QString>("expectedAt");
        QTest::addColumn<QString>("listedAt");
        QTest::addColumn<int>("announcedLater");
        QTest::addColumn<bool>("listedSince");
        QTest::addColumn<bool>("listedGone");
        QTest::newRow("over an older one of the same run, the clock set back") << "same" << true << "doc"
                                                                               << "" << -3600 << false << false;
        QTest::newRow("over one of the same run listed since, whose file has gone") << "same" << true << "doc"
                                                                                    << "" << 1 << true << true;
        QTest::newRow("beside one of the same run listed since") << "same" << true << ""
                                                                 << "doc" << 1 << true << false;
        QTest::newRow("over an older one of the same run") << "same" << true << "doc"
                                                           << "" << 1 << false << false;
        QTest::newRow("over a crash's that nobody was offered") << "ended" << true << "doc"
                                                                << "Document1" << 1 << false << false;
        QTest::newRow("over one that names no run") << "none" << true << "doc"
                                                    << "Document1" << 1 << false << false;
        QTest::newRow("beside another running shell's") << "running" << true << "Document1"
                                                        << "doc" << 1 << false << false;
        QTest::newRow("the document's first") << "" << true << "doc"
                                              << "" << 1 << false << false;
        QTest::newRow("never written") << "same" << false << ""
                                       << "doc" << 1 << false << false;
        QTest::newRow("not written to its end") << "same" << true << ""
                                                << "doc" << 1 << false << false;
    }
    void aBackupThatItsWriterDidNotLiveToListTakesItsPlace()
    {
        QFETCH(QString, listedOwner);
        QFETCH(bool, written);
        QFETCH(QString, expectedAt);
        QFETCH(QString, listedAt);
        QFETCH(int, announcedLater);
        QFETCH(bool, listedSince);
        QFETCH(bool, listedGone);
        test::OtherRun writer, otherShell, endedShell;
        QVERIFY(writer.started() && otherShell.started() && endedShell.started());
        const ZBackupRecord::Owner self = ZBackupRecord::Owner::process(QCoreApplication::applicationPid());
        const QMap<QString, ZBackupRecord::Owner> owners{{"same", self},
                                                         {"ended", ZBackupRecord::Owner::process(endedShell.pid())},
                                                         {"running", ZBackupRecord::Owner::process(otherShell.pid())}};
        QVERIFY(endedShell.end());
        const QDateTime now = QDateTime::currentDateTime();
        const auto backupAt = [this, &now](int later) {
            return ZBackupCenterHelper::backupPath() + '/'
                   + ZBackupCenterHelper::encodeBackupFileName(m_path, now.addSecs(later));
        };
        const QString listed = backupAt(0), announced = backupAt(announcedLater);
        ZBackupRecord::Entries entries;
        ZBackupRecord::Owners listedOwners;
        if (!listedOwner.isEmpty()) {
            if (!listedGone)
                test::writeFile(listed, "listed changes");
            entries.insert(m_path, listed);
            if (owners.contains(listedOwner))
                listedOwners.insert(m_path, owners.value(listedOwner));
        }
        // A file system that cannot move a file without replacing another claims the name with an empty file first.
        const QByteArray latest = "the latest changes";
        if (written)
            test::writeFile(announced, expectedAt.isEmpty() && !listedSince ? QByteArray() : latest);
        // As its writer announced it, over what the list named then.
        const ZBackupRecord::Pending pending{m_path,        announced,
                                             self,          ZBackupRecord::Owner::process(writer.pid()),
                                             latest.size(), listedSince ? QString() : entries.value(m_path)};
        const QString record = ZBackupRecord::pathOf("ardo");
        QVERIFY(ZBackupRecord::store(record, entries, listedOwners, {pending}));

        // Still being written: nobody takes it, and another process's backup keeps it announced.
        QCOMPARE(ZBackupRecord::read(record).entries, entries);
        const QString other = m_folder->filePath("other.docx");
        QVERIFY(BackupStore("ardo", "Document%1").write(other, "other changes"));
        QCOMPARE(ZBackupRecord::read(record).pending, ZBackupRecord::PendingBackups{pending});

        QVERIFY(writer.end());
        const ZBackupRecord::Reading reading = ZBackupRecord::read(record);
        QVERIFY(reading.pending.isEmpty());
        const auto at = [this](const QString &name) { return name == "doc" ? m_path : name; };
        if (!expectedAt.isEmpty()) {
            QCOMPARE(reading.entries.value(at(expectedAt)), announced);
            QCOMPARE(reading.owners.value(at(expectedAt)), self);
        }
        if (!listedAt.isEmpty()) {
            QCOMPARE(reading.entries.value(at(listedAt)), listed);
            QCOMPARE(reading.owners.value(at(listedAt)), listedOwners.value(m_path));
        }
        // With the other document's.
        QCOMPARE(reading.entries.size(), 2 + int(!expectedAt.isEmpty() && !listedAt.isEmpty()));
        QCOMPARE(test::readFile(BackupStore("ardo").find(other)), "other changes");
        // A document process of this shell brings the newest back, and the list says so from then on.
        BackupStore store("ardo", "Document%1");
        if (expectedAt == "doc") {
            QCOMPARE(store.find(m_path), announced);
            QVERIFY(store.takeOver(m_path, announced));
            QVERIFY(!test::readFile(record).contains("<pending"));
            QCOMPARE(ZBackupRecord::read(record).entries.value(m_path), announced);
        } else if (listedAt == "doc" && listedOwner != "running") {
            QCOMPARE(store.find(m_path), listed);
        }
    }

    // A backup is announced on the list before its file takes its name and is listed once its notes are beside it;
    // older versions read only the entries, which keep their form.
    void aBackupIsAnnouncedBeforeItIsWritten()
    {
        BackupStore store("ardo");
        const QString record = ZBackupRecord::pathOf("ardo");
        QMap<BackupStore::Step, ZBackupRecord::Reading> seen;
        store.setBeforeStep([&](BackupStore::Step step) { seen.insert(step, ZBackupRecord::read(record)); });
        QVERIFY(store.write(m_path, "my changes"));
        const QString mine = store.find(m_path);
        QCOMPARE(seen.keys(), (QList<BackupStore::Step>{BackupStore::Step::Announce, BackupStore::Step::Note,
                                                        BackupStore::Step::Origin, BackupStore::Step::Backup,
                                                        BackupStore::Step::List, BackupStore::Step::Replace}));
        QCOMPARE(seen.value(BackupStore::Step::Announce).state, os::UserFileState::Missing);
        for (const BackupStore::Step step :
             {BackupStore::Step::Note, BackupStore::Step::Backup, BackupStore::Step::List}) {
            QVERIFY(seen.value(step).entries.isEmpty());
            QCOMPARE(seen.value(step).pending.value(0).backup, mine);
        }
        QCOMPARE(seen.value(BackupStore::Step::Replace).entries.value(m_path), mine);
        QVERIFY(seen.value(BackupStore::Step::Replace).pending.isEmpty());
        QVERIFY(QFileInfo::exists(BackupStore::baseNoteOf(mine)));
        QCOMPARE(ZBackupCenterHelper::getPdfOriginalFilePath(mine), m_path);

        // A backup that cannot be written takes its announcement and its notes back.
        rlimit usual{};
        getrlimit(RLIMIT_FSIZE, &usual);
        const rlimit tight{100, usual.rlim_max};
        std::signal(SIGXFSZ, SIG_IGN);
        store.setBeforeStep([&](BackupStore::Step step) {
            if (step == BackupStore::Step::Backup)
                setrlimit(RLIMIT_FSIZE, &tight);
        });
        const FileResult failed = store.write(m_path, QByteArray(200, 'x'));
        setrlimit(RLIMIT_FSIZE, &usual);
        QVERIFY(!failed);
        QCOMPARE(store.find(m_path), mine);
        const auto notes = [] {
            return QDir(ZBackupCenterHelper::backupPath()).entryList({".*.base"}, QDir::Files | QDir::Hidden).size();
        };
        QCOMPARE(notes(), 1);
        // Where the list could not take it back either, the next backup does.
        store.setBeforeStep({});
        QVERIFY(store.write(m_path, "more of my changes"));
        QVERIFY(ZBackupRecord::read(record).pending.isEmpty());
        QCOMPARE(notes(), 1);
    }

    // Another process that removes the document's last other backup while this one writes a backup, at any step of
    // either, leaves the new backup the note of its document, which a mended list and a backup set apart are named by.
    void aBackupKeepsTheNoteOfItsDocumentWhileTheLastOtherGoes_data()
    {
        QTest::addColumn<bool>("removerStopped");
        QTest::addColumn<int>("writerStep");
        using Step = BackupStore::Step;
        QTest::newRow("the writer before its note") << false << int(Step::Note);
        QTest::newRow("the writer before the note of its document") << false << int(Step::Origin);
        QTest::newRow("the writer before its file") << false << int(Step::Backup);
        QTest::newRow("the writer before its listing") << false << int(Step::List);
        QTest::newRow("the remover before the note goes") << true << -1;
    }
    void aBackupKeepsTheNoteOfItsDocumentWhileTheLastOtherGoes()
    {
        QFETCH(bool, removerStopped);
        QFETCH(int, writerStep);
        const QString theirs =
            ZBackupCenterHelper::backupPath() + '/'
            + ZBackupCenterHelper::encodeBackupFileName(m_path, QDateTime::currentDateTime().addDays(-1));
        QVERIFY(QDir().mkpath(ZBackupCenterHelper::backupPath()));
        test::writeFile(theirs, "another run's changes");
        QVERIFY(ZBackupCenterHelper::recordOriginalFilePath(theirs, m_path));
        BackupStore store("ardo");
        if (removerStopped) {
            ZBackupCenterHelper::setBeforeOriginForgotten([&] { QVERIFY(store.write(m_path, "my changes")); });
            QVERIFY(ZBackupCenterHelper::removeBackup(theirs));
            ZBackupCenterHelper::setBeforeOriginForgotten({});
        } else {
            store.setBeforeStep([&](BackupStore::Step step) {
                if (int(step) == writerStep)
                    QVERIFY(ZBackupCenterHelper::removeBackup(theirs));
            });
            QVERIFY(store.write(m_path, "my changes"));
        }
        QVERIFY(!QFileInfo::exists(theirs));
        const QString mine = store.find(m_path);
        QCOMPARE(test::readFile(mine), "my changes");
        QCOMPARE(ZBackupCenterHelper::getPdfOriginalFilePath(mine), m_path);
        // It goes with the last backup of the document.
        store.remove(m_path);
        QCOMPARE(QDir(ZBackupCenterHelper::backupPath()).entryList({".*.origin"}, QDir::Files | QDir::Hidden),
                 QStringList());
    }

    // Only a list of backups is the list: whatever else is in its place, a pipe too, holds no backup up and stays as it
    // is, and the user's file that a link there leads to is not written over.
    void whatIsNoListOfBackupsStays_data() { test::inPlaceRows(); }
    void whatIsNoListOfBackupsStays()
    {
        QFETCH(test::InPlace, inPlace);
        const test::UsersThings users(m_folder->filePath("home"));
        const QString record = ZBackupRecord::pathOf("ardo");
        QDir().mkpath(QFileInfo(record).path());
        QVERIFY(test::putInPlace(record, inPlace, users));
        const test::FileModesHeld modes;
        if (inPlace == test::InPlace::ClosedFile && !modes.holds())
            QSKIP("root passes by the file's mode here");
        const QFileInfo before(record);

        BackupStore store("ardo");
        QVERIFY(!store.write(m_path, "unsaved"));
        store.remove(m_path);
        QVERIFY2(users.unchanged(), qPrintable(users.state()));
        QCOMPARE(QFileInfo(record).isSymLink(), before.isSymLink());
        QCOMPARE(QFileInfo(record).symLinkTarget(), before.symLinkTarget());
        QVERIFY(docxBackups().isEmpty());
    }

    // A list of backups kept elsewhere through a link stays a list there when its last backup goes, so that the link
    // leads to it and the next backup is recorded.
    void aListOfBackupsThroughALinkOutlivesItsLastBackup()
    {
        const QString record = ZBackupCenterHelper::defaultBackupPath() + "/rcvr_ardo.ini";
        const QString elsewhere = m_folder->filePath("kept/rcvr_ardo.ini");
        QVERIFY(QDir().mkpath(QFileInfo(record).path()) && QDir().mkpath(QFileInfo(elsewhere).path()));
        QVERIFY(QFile::setPermissions(QFileInfo(elsewhere).path(),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                          | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
        test::writeFile(elsewhere, "<?xml version=\"1.0\"?><recover><files/></recover>");
        QVERIFY(QFile::link(elsewhere, record));

        BackupStore store("ardo");
        QVERIFY(store.write(m_path, "unsaved"));
        QVERIFY(test::readFile(elsewhere).contains("backup="));
        store.remove(m_path);
        QVERIFY(store.find(m_path).isEmpty());
        QVERIFY(QFileInfo(record).isSymLink());
        QVERIFY(QFileInfo::exists(elsewhere));

        QVERIFY(store.write(m_path, "unsaved again"));
        QCOMPARE(test::readFile(store.find(m_path)), "unsaved again");
        QVERIFY(QFileInfo(record).isSymLink());
        // The folder where the link leads is the user's own choice, and keeps its mode.
        const QFile::Permissions shared = QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
        QCOMPARE(QFile::permissions(QFileInfo(elsewhere).path()) & shared, shared);
    }

    // A copy of a cloud file: its backup notes the cloud version that its changes began from, and once they are back,
    // a cloud file with a newer version is ahead of them, whichever version the copy holds now; a save, or changes of
    // the copy as it is, begin from the version that the copy holds.
    void theCloudVersionThatTheChangesBeganFromComesBackWithThem()
    {
        test::writeFile(m_path, "saved");
        BackupStore store("ardo");
        {
            Document live;
            AutoBackup backup(live, store);
            QVERIFY(live.open(m_path));
            live.setCloudVersions(4, 4);
            QVERIFY(!live.isCloudAhead());
            insertAt(live, 0, "new ");
            EVENTUALLY(!store.find(m_path).isEmpty());
            QCOMPARE(BackupStore::baseOf(store.find(m_path)).value_or(FileBase()).cloudVersion, 4);
            // Another machine's version, which this copy does not hold.
            live.setCloudVersions(4, 5);
            QVERIFY(live.isCloudAhead());
        }

        Document document;
        AutoBackup backup(document, store);
        QVERIFY(document.open(m_path));
        QVERIFY(backup.restore());
        QVERIFY(document.isRestored());
        // As after another shell's save of the same copy.
        document.setCloudVersions(5, 5);
        QVERIFY(document.isCloudAhead());
        document.setCloudVersions(4, 4);
        QVERIFY(!document.isCloudAhead());
        document.setCloudVersions(4, 5);
        QVERIFY(document.isCloudAhead());

        QVERIFY(document.saveAs(m_path));
        QVERIFY(!document.isCloudAhead());
        document.setCloudVersions(6, 6);
        QVERIFY(!document.isCloudAhead());
        insertAt(document, 0, "more ");
        QCOMPARE(document.base().cloudVersion, 6);
    }

    // What stands in the place of a backup's note and is no note of its own is neither waited at nor taken for one:
    // the document that gets the backup back counts its file as changed since, as for a backup without a note.
    void aNoteThatCannotBeReadCountsTheFileAsChanged_data()
    {
        QTest::addColumn<QString>("obstacle");
        for (const char *obstacle : {"pipe", "folder", "link to a file of the user's", "other text"})
            QTest::newRow(obstacle) << obstacle;
    }
    void aNoteThatCannotBeReadCountsTheFileAsChanged()
    {
        QFETCH(QString, obstacle);
        test::writeFile(m_path, "saved");
        BackupStore store("ardo");
        QVERIFY(store.write(m_path, "unsaved", Document().base()));
        const QString note = BackupStore::baseNoteOf(store.find(m_path));
        QVERIFY(QFile::remove(note));
        const QString essay = m_folder->filePath("essay.txt");
        test::writeFile(essay, "my essay");
        if (obstacle == "pipe")
            QCOMPARE(::mkfifo(QFile::encodeName(note).constData(), 0600), 0);
        else if (obstacle == "folder")
            QVERIFY(QDir().mkpath(note));
        else if (obstacle == "other text")
            test::writeFile(note, "{\"sha256\": 12}");
        else
            QVERIFY(QFile::link(essay, note));
        QVERIFY(!BackupStore::baseOf(store.find(m_path)));

        Document document;
        AutoBackup backup(document, store);
        QVERIFY(document.open(m_path));
        QVERIFY(backup.restore());
        QVERIFY(document.isChangedOnDisk());
        QCOMPARE(test::readFile(essay), QByteArray("my essay"));
    }

    // Undone, the recovered changes leave the file's own text, whose later changes begin from the file as it was read:
    // not from what the backup's changes began from, which another program may have written over since.
    void undoingARecoveryGivesTheFileBack()
    {
        test::writeFile(m_path, "saved\r\n\n\n");
        Document document;
        QVERIFY(document.open(m_path));
        // As from a backup that does not say what it was made from.
        QVERIFY(document.restore("unsaved\n"));
        QVERIFY(document.isChangedOnDisk());
        document.setCloudVersions(5, 5);
        document.text()->undo();
        QVERIFY(!document.isModified());
        QCOMPARE(document.bytes(), "saved\r\n\n\n");
        QVERIFY(!document.isChangedOnDisk());
        QCOMPARE(document.base().cloudVersion, 5);
    }

    // A file written after its backup, as by another program, holds none of the backup's changes, which nobody has
    // saved: they come back, and the document tells that its file has been written since they began. A file that the
    // other program left as what is not UTF-8 text opens to be viewed only, and cannot take them: they stay listed, and
    // come back at an opening once the file is text again.
    void aBackupComesBackOverANewerFile_data()
    {
        QTest::addColumn<QByteArray>("later");
        QTest::newRow("as text") << QByteArray("written later");
        QTest::newRow("as what is not UTF-8 text") << QByteArray("\xFF\xFEh\0i\0", 6);
    }
    void aBackupComesBackOverANewerFile()
    {
        QFETCH(QByteArray, later);
        test::writeFile(m_path, "saved");
        BackupStore store("ardo");
        Document made;
        QVERIFY(made.open(m_path));
        QVERIFY(store.write(m_path, "unsaved", made.base()));
        const QString file = store.find(m_path);
        const auto writeLater = [this](const QByteArray &bytes) {
            test::writeFile(m_path, bytes);
            QFile written(m_path);
            return written.open(QIODevice::Append)
                   && written.setFileTime(QDateTime::currentDateTime().addSecs(5), QFile::FileModificationTime);
        };
        QVERIFY(writeLater(later));

        const bool text = later == "written later";
        {
            Document document;
            AutoBackup backup(document, store);
            QVERIFY(document.open(m_path));
            QCOMPARE(backup.restore(), text);
            QCOMPARE(store.find(m_path), file);
            if (text) {
                QCOMPARE(document.bytes(), "unsaved");
                QVERIFY(document.isModified());
                QCOMPARE(document.fileSinceRestoredChanges(), Document::FileSince::Changed);
                return;
            }
            QVERIFY(document.isReadOnly() && !document.isModified());
        }
        QVERIFY(writeLater("text again"));
        Document document;
        AutoBackup backup(document, store);
        QVERIFY(document.open(m_path));
        QVERIFY(backup.restore());
        QCOMPARE(document.bytes(), "unsaved");
        QCOMPARE(document.fileSinceRestoredChanges(), Document::FileSince::Changed);
    }

    // A backup is found by the time in its name: one that would be named without it is refused, and the backup before
    // it stays the document's.
    void aBackupIsNotNamedWithoutItsTime()
    {
        BackupStore store("ardo");
        QVERIFY(store.write(m_path, "first"));
        const QString first = store.find(m_path);
        store.setClock([] { return QDateTime(); });
        const FileResult refused = store.write(m_path, "second");
        QVERIFY(!refused);
        QVERIFY2(refused.error.contains("clock"), qPrintable(refused.error));
        QCOMPARE(docxBackups(), {QFileInfo(first).fileName()});
        QCOMPARE(store.find(m_path), first);
        QCOMPARE(test::readFile(first), "first");
    }

    // A listed backup whose name does not read as one, as a lost display, a cut or a hand left it, still holds the
    // document's changes: they come back, told as of when the file was written, and once given up the file stays in
    // the backup folder for the user. One named as another version names backups goes as any other.
    void aListedBackupComesBackWhateverItsName_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<bool>("readsAsBackup");
        QTest::newRow("no time") << "no time" << false;
        QTest::newRow("time cut short") << "cut" << false;
        QTest::newRow("made by hand") << "by hand" << false;
        QTest::newRow("time to the millisecond") << "milliseconds" << true;
    }
    void aListedBackupComesBackWhateverItsName()
    {
        QFETCH(QString, form);
        QFETCH(bool, readsAsBackup);
        const QDateTime made(QDate(2026, 12, 30), QTime(14, 36, 12));
        ZBackupCenterHelper::BKFileInfo_tag info;
        QVERIFY(
            ZBackupCenterHelper::decodeBackupFileName(ZBackupCenterHelper::encodeBackupFileName(m_path, made), info));
        const QString tagged = info.baseName + '.' + info.documentId + '.';
        const QString name = form == "no time"   ? tagged + ".docx"
                             : form == "cut"     ? tagged + "2026123014"
                             : form == "by hand" ? QStringLiteral("my changes.docx")
                                                 : tagged + made.toString("yyyyMMddHHmmss") + "123.docx";
        QCOMPARE(ZBackupCenterHelper::isBackupFileName(name), readsAsBackup);
        test::writeFile(m_path, "saved");
        const QString theirs = ZBackupCenterHelper::backupPath() + '/' + name;
        test::writeFile(theirs, "their changes");
        const QDateTime written = QFileInfo(theirs).lastModified();
        const QString record = ZBackupRecord::pathOf("ardo");
        QVERIFY(ZBackupRecord::store(record, {{m_path, theirs}}));

        BackupStore store("ardo");
        Document document;
        AutoBackup backup(document, store);
        QVERIFY(document.open(m_path));
        QVERIFY(backup.restore());
        QCOMPARE(document.bytes(), "their changes");
        QCOMPARE(document.restoredBackupTime(), readsAsBackup ? made.addMSecs(123) : written);
        QCOMPARE(store.find(m_path), theirs);

        backup.discard();
        QVERIFY(!QFile::exists(record));
        QCOMPARE(QFile::exists(theirs), !readsAsBackup);
    }

    // A file that a list names outside the backup folders is not taken for a backup unless its name reads as one.
    void aListedFileElsewhereIsABackupOnlyByItsName()
    {
        test::writeFile(m_path, "saved");
        const QString elsewhere = m_folder->filePath("my changes.docx");
        test::writeFile(elsewhere, "other text");
        QVERIFY(ZBackupRecord::store(ZBackupRecord::pathOf("ardo"), {{m_path, elsewhere}}));
        BackupStore store("ardo");
        QVERIFY(store.find(m_path).isEmpty());
        QVERIFY(!ZBackupCenterHelper::removeBackup(elsewhere));
        QCOMPARE(test::readFile(elsewhere), "other text");
    }

    void storeFollowsItsSettings()
    {
        const QString longPath = m_folder->filePath(QString(120, u'é') + ".docx");
        BackupStore store("ardo");
        QVERIFY(store.write(longPath, "first"));
        const QString first = store.find(longPath);

        store.setFolder(m_folder->filePath("chosen"));
        QVERIFY(store.write(longPath, "second"));
        QVERIFY(store.find(longPath).startsWith(m_folder->filePath("chosen/")));
        QVERIFY(!QFile::exists(first));

        store.setEnabled(false);
        QVERIFY(!store.write(longPath, "third"));
        QCOMPARE(test::readFile(store.find(longPath)), "second");
    }

private:
    // Opens the file of the test, written to hold "saved", in \a document.
    bool openSaved(Document &document)
    {
        test::writeFile(m_path, "saved");
        return static_cast<bool>(document.open(m_path));
    }

    std::optional<QTemporaryDir> m_folder;
    QString m_path;
};

DROV_GUI_TEST_MAIN(TestDocumentFiles)
#include "tst_documentfiles.moc"
