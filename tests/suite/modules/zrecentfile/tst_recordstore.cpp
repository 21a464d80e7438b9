#include "os/damagedfile.h"
#include "os/lockfile.h"
#include "os/thread.h"
#include "recordstore.h"
#include "support/filerights.h"
#include "support/files.h"
#include "support/mounts.h"
#include "support/nothreads.h"
#include "support/recorded.h"
#include "support/stoppedchild.h"
#include "support/testmain.h"
#include "zrt/dirs.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <QElapsedTimer>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

bool mayMount = false;

QString listPath()
{
    return QDir(zrt::dirs::officeData()).filePath("recentfiles.json");
}

QByteArray listOf(const QStringList &paths)
{
    QJsonArray rows;
    for (const QString &path : paths)
        rows << QJsonObject{
            {"type", 2},     {"path", path}, {"name", ""}, {"app", "ardo"}, {"time", "2026-12-30T10:00:00Z"},
            {"fixed", false}};
    return QJsonDocument(rows).toJson();
}

QStringList pathsOf(const RecordInfoList &records)
{
    QStringList paths;
    for (const RecordInfo &record : records)
        paths << record.filePath;
    return paths;
}

// What is at the path, down to the bytes, the mode and what a link or folder holds.
QString snapshot(const QString &path)
{
    struct stat info;
    if (::lstat(QFile::encodeName(path), &info) != 0)
        return "nothing";
    const QString mode = QString::number(info.st_mode & 07777, 8);
    if (S_ISLNK(info.st_mode))
        return "a link to " + QFile::symLinkTarget(path);
    if (S_ISFIFO(info.st_mode))
        return "a pipe, mode " + mode;
    if (S_ISDIR(info.st_mode)) {
        QString text = "a folder, mode " + mode + ":";
        for (const QString &name : QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            text += ' ' + name + '=' + snapshot(QDir(path).filePath(name));
        return text;
    }
    return "a file, mode " + mode + ": " + QString::fromUtf8(test::readFile(path));
}

void removeAll(const QString &path)
{
    const QFileInfo info(path);
    if (info.isDir() && !info.isSymLink())
        QDir(path).removeRecursively();
    else
        QFile::remove(path);
}

int linesWith(const QString &text)
{
    return test::logText().count(text);
}

bool addRecord(const QString &path)
{
    return recordstore::modify([path](RecordInfoList &records) {
        records.prepend(RecordInfo{RecordType::LocalFile, path, {}, "ardo", QDateTime::currentDateTime(), false, {}});
        return true;
    });
}

/// Why the list could not be written, as the listener of damaged files heard it, in order.
QStringList &unwritableHeard()
{
    static QStringList heard;
    return heard;
}

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

int threadCount()
{
    return QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
}

enum Change { Unchanged, ChangedByAWriter, ReplacedByHand, EditedInPlace, Damaged, Removed };

enum Meanwhile { ListReplacedByHand, ListRemovedByHand, AnotherWriterWithoutTheLock };

/// A writer that stands still for good, as one stopped while it writes: it keeps the list's lock, named as its own,
/// until it is killed.
struct StoppedProcess
{
    int go[2] = {-1, -1};
    const bool piped = ::pipe2(go, O_CLOEXEC) == 0;
    const QByteArray lockName = QFile::encodeName(listPath() + ".lock");
    /// Told to, it takes the lock that this process has made in its name; it stops either way.
    test::StoppedChild child{[this] {
        char made = 0;
        if (::read(go[0], &made, 1) != 1 || made != 'l')
            return true;
        const int lock = ::open(lockName.constData(), O_RDONLY);
        return lock >= 0 && ::flock(lock, LOCK_EX) == 0;
    }};

    StoppedProcess() { ::close(go[0]); }
    ~StoppedProcess() { ::close(go[1]); }
    /// Makes the lock as a writer makes it, naming this process, which then holds it and stops.
    bool holdTheLock()
    {
        if (!piped)
            return false;
        QByteArray lines;
        {
            os::LockFile own(listPath() + ".lock");
            if (!own.tryLock(0))
                return false;
            lines = test::readFile(listPath() + ".lock");
        }
        const int end = lines.indexOf('\n');
        if (end < 0)
            return false;
        test::writeFile(listPath() + ".lock", QByteArray::number(child.pid()) + lines.mid(end));
        // Long since made: however long it has been held, a live holder keeps it.
        const timespec old[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
        return ::utimensat(AT_FDCWD, lockName.constData(), old, 0) == 0 && ::write(go[1], "l", 1) == 1
               && child.stopped();
    }
};

enum Trouble {
    NoRightToRead,
    FolderInPlace,
    PipeInPlace,
    FailingRead,
    FolderPutInPlaceMeanwhile,
    FolderClosedToWriting,
    FolderReadOnly,
    DiskFull,
    PipeInPlaceOfLock,
    LinkToNothing,
};

} // namespace

class TestRecordStore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        os::setDamagedFileListener([](const os::DamagedFile &file) {
            if (!file.unwritable.isEmpty() && file.path == listPath() && file.what == "the list of recent files")
                unwritableHeard() << file.unwritable;
        });
    }

    void init()
    {
        QVERIFY(QDir().mkpath(zrt::dirs::officeData()));
        ::chmod(QFile::encodeName(zrt::dirs::officeData()), 0700);
        removeAll(listPath());
    }

    // Records are stored newest first and read back; a change that is not to be made leaves the file byte for byte.
    void changesAreStoredAndReadBack()
    {
        QVERIFY(recordstore::read().isEmpty());
        QVERIFY(!recordstore::modify([](RecordInfoList &) { return false; }));
        QCOMPARE(snapshot(listPath()), "nothing");
        QVERIFY(addRecord("/d/a.docx"));
        QVERIFY(addRecord("/d/b.docx"));
        QCOMPARE(pathsOf(recordstore::read()), (QStringList{"/d/b.docx", "/d/a.docx"}));
        const QString stored = snapshot(listPath());
        QVERIFY(!recordstore::modify([](RecordInfoList &records) {
            records.clear();
            return false;
        }));
        QCOMPARE(snapshot(listPath()), stored);
        QCOMPARE(linesWith("is not changed"), 0);
    }

    // A reading made ahead on a thread is what the next read gives while the file is still what it read; a file
    // changed since in any way is read again, and a damaged one is set aside as ever.
    void aReadingMadeAheadIsTheListAsItIsNow_data()
    {
        QTest::addColumn<int>("change");
        QTest::addColumn<QStringList>("expected");
        const QStringList kept{"/d/b.docx", "/d/a.docx"};
        QTest::newRow("unchanged") << int(Unchanged) << kept;
        QTest::newRow("changed by a writer") << int(ChangedByAWriter) << QStringList{"/d/c.docx"} + kept;
        QTest::newRow("replaced by hand") << int(ReplacedByHand) << QStringList{"/d/hand.docx"};
        QTest::newRow("edited in place") << int(EditedInPlace) << QStringList{"/d/edited.docx"};
        QTest::newRow("damaged") << int(Damaged) << QStringList();
        QTest::newRow("removed") << int(Removed) << QStringList();
    }

    void aReadingMadeAheadIsTheListAsItIsNow()
    {
        QFETCH(int, change);
        QFETCH(QStringList, expected);
        test::writeFile(listPath(), listOf({"/d/b.docx", "/d/a.docx"}));
        const int threads = threadCount();
        QVERIFY(recordstore::readAhead());
        // The reading is done before the change, so that it is the earlier list that the read is offered.
        QTRY_COMPARE(threadCount(), threads);
        switch (change) {
        case ChangedByAWriter:
            QVERIFY(addRecord("/d/c.docx"));
            break;
        case ReplacedByHand:
            QVERIFY(QFile::remove(listPath()));
            test::writeFile(listPath(), listOf({"/d/hand.docx"}));
            break;
        case EditedInPlace: {
            // The same file, written over.
            QFile file(listPath());
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.write(listOf({"/d/edited.docx"})) > 0);
            QVERIFY(file.resize(file.pos()));
            break;
        }
        case Damaged:
            test::writeFile(listPath(), "[{\"path\": ");
            break;
        case Removed:
            QVERIFY(QFile::remove(listPath()));
            break;
        }
        QCOMPARE(pathsOf(recordstore::read()), expected);
        if (change == Damaged) {
            const QStringList kept = QDir(zrt::dirs::officeData()).entryList({"recentfiles.json.damaged-*"});
            QCOMPARE(kept.size(), 1);
            QFile::remove(QDir(zrt::dirs::officeData()).filePath(kept.first()));
        }
        // Each reading made ahead is taken once; later reads read the file.
        QVERIFY(addRecord("/d/later.docx"));
        QCOMPARE(pathsOf(recordstore::read()).first(), "/d/later.docx");
    }

    // A damaged list is set aside whole at the first change, which is stored in a new one.
    void aDamagedListIsSetAsideAtTheFirstChange()
    {
        test::writeFile(listPath(), "[{\"path\": ");
        QVERIFY(addRecord("/d/a.docx"));
        QCOMPARE(pathsOf(recordstore::read()), QStringList{"/d/a.docx"});
        const QStringList kept = QDir(zrt::dirs::officeData()).entryList({"recentfiles.json.damaged-*"});
        QCOMPARE(kept.size(), 1);
        QCOMPARE(test::readFile(QDir(zrt::dirs::officeData()).filePath(kept.first())), "[{\"path\": ");
        QFile::remove(QDir(zrt::dirs::officeData()).filePath(kept.first()));
    }

    void aDamagedListThatCannotBeSetAsideIsToldOf_data()
    {
        QTest::addColumn<int>("trouble");
        QTest::newRow("a pipe in place of its lock") << int(PipeInPlaceOfLock);
        QTest::newRow("its folder closed to writing") << int(FolderClosedToWriting);
    }

    // Nothing waits on the lock, the damaged list stays whole where it is, and why nothing is listed is logged once;
    // once the lock can be taken, the list is set aside at the next change.
    void aDamagedListThatCannotBeSetAsideIsToldOf()
    {
        QFETCH(int, trouble);
        const QByteArray damaged = "[{\"path\": ";
        test::writeFile(listPath(), damaged);
        std::optional<test::FileModesHeld> modes;
        if (trouble == PipeInPlaceOfLock) {
            QCOMPARE(::mkfifo(QFile::encodeName(listPath() + ".lock"), 0600), 0);
        } else {
            modes.emplace();
            QVERIFY(modes->holds());
            QCOMPARE(::chmod(QFile::encodeName(zrt::dirs::officeData()), 0500), 0);
        }
        const QString told = "the list of recent files " + listPath()
                             + " cannot be read (it is damaged and cannot be "
                               "set aside: its lock "
                             + listPath() + ".lock ";
        const int notices = linesWith(told);
        for (int question = 0; question < 2; ++question)
            QVERIFY(recordstore::read().isEmpty());
        QCOMPARE(linesWith(told), notices + 1);
        QVERIFY(!addRecord("/d/a.docx"));
        QCOMPARE(test::readFile(listPath()), damaged);

        modes.reset();
        QCOMPARE(::chmod(QFile::encodeName(zrt::dirs::officeData()), 0700), 0);
        QFile::remove(listPath() + ".lock");
        QVERIFY(addRecord("/d/a.docx"));
        QCOMPARE(pathsOf(recordstore::read()), QStringList{"/d/a.docx"});
        const QStringList kept = QDir(zrt::dirs::officeData()).entryList({"recentfiles.json.damaged-*"});
        QCOMPARE(kept.size(), 1);
        const QString keptPath = QDir(zrt::dirs::officeData()).filePath(kept.first());
        QCOMPARE(test::readFile(keptPath), damaged);
        QFile::remove(keptPath);
    }

    // The list is kept only in a folder of the suite's own: a link in the place of the suite's folder, which may lead
    // to a folder of the user's, is left as it is and named, and nothing is written where it leads.
    void aLinkInPlaceOfTheSuitesFolderIsLeftAndNamed()
    {
        QTemporaryDir users;
        test::writeFile(users.filePath("Shared/notes.txt"), "the user's");
        QCOMPARE(::chmod(QFile::encodeName(users.filePath("Shared")), 0755), 0);
        const QString suite = zrt::dirs::officeHome();
        QVERIFY(QDir(suite).removeRecursively());
        QVERIFY(QFile::link(users.filePath("Shared"), suite));
        const auto restore = qScopeGuard([&] {
            QFile::remove(suite);
            QDir().mkpath(zrt::dirs::officeData());
        });
        const QString before = snapshot(users.filePath("Shared"));
        const int named = linesWith(suite);

        QVERIFY(!addRecord("/d/a.docx"));
        QCOMPARE(snapshot(users.filePath("Shared")), before);
        QCOMPARE(snapshot(suite), "a link to " + users.filePath("Shared"));
        QVERIFY2(linesWith(suite) > named, qPrintable(test::logText()));
        QVERIFY(recordstore::read().isEmpty());
    }

    void aListThatCannotBeReadOrWrittenIsLeftAsItIs_data()
    {
        QTest::addColumn<int>("trouble");
        // Whether the change is offered the records: only those of a file that could be read.
        QTest::addColumn<bool>("offered");
        // What is listed while the trouble lasts, and whether that is because the file cannot be read.
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<bool>("unreadable");
        // Why the listener hears that it cannot be written; empty where that is not why the change was not stored.
        QTest::addColumn<QString>("unwritable");
        const QString lock = "its lock " + listPath() + ".lock ";
        const QStringList kept{"/d/kept.docx"};
        QTest::newRow("no right to read it") << int(NoRightToRead) << false << QStringList() << true << QString();
        QTest::newRow("a folder in its place") << int(FolderInPlace) << false << QStringList() << true << QString();
        QTest::newRow("a pipe in its place") << int(PipeInPlace) << false << QStringList() << true << QString();
        QTest::newRow("a read that fails") << int(FailingRead) << false << QStringList() << true << QString();
        QTest::newRow("a link to nothing in its place")
            << int(LinkToNothing) << false << QStringList() << true << QString();
        QTest::newRow("a folder put in its place while the change is made")
            << int(FolderPutInPlaceMeanwhile) << true << QStringList() << true << QString();
        QTest::newRow("its folder closed to writing")
            << int(FolderClosedToWriting) << false << kept << false << lock + "cannot be made: " + systemReason(EACCES);
        QTest::newRow("its folder read-only")
            << int(FolderReadOnly) << false << kept << false << lock + "cannot be made: " + systemReason(EROFS);
        QTest::newRow("the disk full while the change is made")
            << int(DiskFull) << true << kept << false << systemReason(ENOSPC);
        QTest::newRow("a pipe in place of its lock")
            << int(PipeInPlaceOfLock) << false << kept << false << lock + "is not a file";
    }

    // The change is not stored and says so, the file stays as it is, and once the trouble has gone the list is read
    // and changed again.
    void aListThatCannotBeReadOrWrittenIsLeftAsItIs()
    {
        QFETCH(int, trouble);
        QFETCH(bool, offered);
        QFETCH(QStringList, listed);
        QFETCH(bool, unreadable);
        QFETCH(QString, unwritable);
        const QString path = listPath();
        const QString folder = zrt::dirs::officeData();
        const QByteArray sound = listOf({"/d/kept.docx"});
        std::unique_ptr<test::Mount> mount;
        if (trouble == FolderReadOnly || trouble == DiskFull) {
            if (!mayMount)
                QSKIP("This system lets the test make no mount namespace");
            if (trouble == DiskFull) {
                mount = test::Mount::smallDisk(folder, 256);
                QVERIFY(mount);
            }
        }
        test::writeFile(path, sound);
        std::optional<test::FileModesHeld> modes;
        if (trouble == NoRightToRead || trouble == FolderClosedToWriting) {
            modes.emplace();
            QVERIFY(modes->holds());
        }
        switch (trouble) {
        case NoRightToRead:
            QCOMPARE(::chmod(QFile::encodeName(path), 0), 0);
            break;
        case FolderInPlace:
            QVERIFY(QFile::remove(path));
            test::writeFile(path + "/inside", "what the folder holds");
            break;
        case PipeInPlace:
            QVERIFY(QFile::remove(path));
            QCOMPARE(::mkfifo(QFile::encodeName(path), 0600), 0);
            break;
        case FailingRead:
            // Reading its first page fails with an I/O error.
            QVERIFY(QFile::remove(path));
            QVERIFY(QFile::link("/proc/self/mem", path));
            break;
        case LinkToNothing:
            // As a link into a drive that is not there now: writing through it would put the list elsewhere.
            QVERIFY(QFile::remove(path));
            QVERIFY(QFile::link(folder + "/gone/recentfiles.json", path));
            break;
        case FolderClosedToWriting:
            QCOMPARE(::chmod(QFile::encodeName(folder), 0500), 0);
            break;
        case FolderReadOnly:
            mount = test::Mount::readOnly(folder);
            QVERIFY(mount);
            break;
        case PipeInPlaceOfLock:
            QCOMPARE(::mkfifo(QFile::encodeName(path + ".lock"), 0600), 0);
            break;
        }

        QString expected = snapshot(path);
        const int notices = linesWith("no recent file is listed until it can be");
        const int refusals = linesWith("the list of recent files " + path + " is not changed: ");
        unwritableHeard().clear();
        bool wasOffered = false;
        bool filled = false;
        const bool stored = recordstore::modify([&](RecordInfoList &records) {
            wasOffered = true;
            switch (trouble) {
            case FolderPutInPlaceMeanwhile:
                QFile::remove(path);
                QDir().mkpath(path);
                break;
            case DiskFull:
                filled = mount->fill();
                break;
            }
            expected = snapshot(path);
            records.prepend(RecordInfo{RecordType::LocalFile, "/d/new.docx", {}, "ardo", {}, false, {}});
            return true;
        });
        QVERIFY(!stored);
        QCOMPARE(filled, trouble == DiskFull);
        QCOMPARE(snapshot(path), expected);
        QCOMPARE(wasOffered, offered);
        QCOMPARE(linesWith("the list of recent files " + path + " is not changed: "), refusals + 1);
        // Each question reads the file again; why it cannot be read is logged once.
        for (int question = 0; question < 2; ++question)
            QCOMPARE(pathsOf(recordstore::read()), listed);
        QCOMPARE(snapshot(path), expected);
        QCOMPARE(linesWith("no recent file is listed until it can be"), notices + (unreadable ? 1 : 0));
        QCOMPARE(unwritableHeard(), unwritable.isEmpty() ? QStringList() : QStringList{unwritable});

        // Mended: the right to read and write given back, the folder emptied, the disk's room made, the sound list
        // put back.
        modes.reset();
        if (trouble == DiskFull)
            mount->makeRoom();
        else
            mount.reset();
        QCOMPARE(::chmod(QFile::encodeName(folder), 0700), 0);
        if (trouble == PipeInPlaceOfLock)
            QVERIFY(QFile::remove(path + ".lock"));
        QStringList before = listed;
        if (unreadable || trouble == FolderClosedToWriting || trouble == FolderReadOnly || trouble == DiskFull) {
            removeAll(path);
            test::writeFile(path, sound);
            before = QStringList{"/d/kept.docx"};
        }
        QVERIFY(addRecord("/d/new.docx"));
        QCOMPARE(pathsOf(recordstore::read()), QStringList{"/d/new.docx"} + before);
        mount.reset();
    }
    void aListReplacedWhileTheChangeIsMadeGetsTheChangeToo_data()
    {
        QTest::addColumn<int>("meanwhile");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("replaced by hand") << int(ListReplacedByHand) << QStringList{"/d/new.docx", "/d/restored.docx"};
        QTest::newRow("removed by hand") << int(ListRemovedByHand) << QStringList{"/d/new.docx"};
        QTest::newRow("written by another writer that went on without the lock")
            << int(AnotherWriterWithoutTheLock) << QStringList{"/d/new.docx", "/d/other.docx", "/d/kept.docx"};
    }

    // What the user or another writer put in the list's place while a change was made stays: it is not written over
    // with the list that the change was made to, and the change is made again to it.
    void aListReplacedWhileTheChangeIsMadeGetsTheChangeToo()
    {
        QFETCH(int, meanwhile);
        QFETCH(QStringList, listed);
        const QString path = listPath();
        test::writeFile(path, listOf({"/d/kept.docx"}));
        const int refusals = linesWith("the list of recent files " + path + " is not changed: ");
        QList<QStringList> offered;
        const bool stored = recordstore::modify([&](RecordInfoList &records) {
            offered << pathsOf(records);
            if (offered.size() == 1) {
                switch (meanwhile) {
                case ListReplacedByHand:
                    test::writeFile(path + ".new", listOf({"/d/restored.docx"}));
                    ::rename(QFile::encodeName(path + ".new"), QFile::encodeName(path));
                    break;
                case ListRemovedByHand:
                    QFile::remove(path);
                    break;
                case AnotherWriterWithoutTheLock:
                    // It finds the lock that this change keeps, and goes on without it.
                    if (!addRecord("/d/other.docx"))
                        return false;
                    break;
                }
            }
            records.prepend(RecordInfo{RecordType::LocalFile, "/d/new.docx", {}, "ardo", {}, false, {}});
            return true;
        });
        QVERIFY(stored);
        QCOMPARE(offered.size(), 2);
        QCOMPARE(offered.first(), QStringList{"/d/kept.docx"});
        QCOMPARE(pathsOf(recordstore::read()), listed);
        QCOMPARE(linesWith("the list of recent files " + path + " is not changed: "), refusals);
    }

    // A writer stopped while it holds the lock holds each other change up once only, for a while: they are stored
    // without the lock, and once it is gone the lock is taken again.
    void aWriterStoppedWithTheLockHoldsTheOthersUpOnce()
    {
        test::writeFile(listPath(), listOf({"/d/kept.docx"}));
        StoppedProcess writer;
        QVERIFY(writer.holdTheLock());
        const QString lock = snapshot(listPath() + ".lock");
        const int unlocked = linesWith("is changed without its lock");
        QElapsedTimer waited;
        waited.start();
        QVERIFY(addRecord("/d/first.docx"));
        QVERIFY(waited.elapsed() >= 2000);
        waited.restart();
        QVERIFY(addRecord("/d/second.docx"));
        QVERIFY2(waited.elapsed() < 1000, qPrintable(QString::number(waited.elapsed())));
        QCOMPARE(pathsOf(recordstore::read()), (QStringList{"/d/second.docx", "/d/first.docx", "/d/kept.docx"}));
        QCOMPARE(snapshot(listPath() + ".lock"), lock);
        QCOMPARE(linesWith("is changed without its lock"), unlocked + 2);

        // Gone, it holds nothing: the lock is taken, and let go of after the change.
        writer.child.kill();
        QVERIFY(addRecord("/d/third.docx"));
        QCOMPARE(linesWith("is changed without its lock"), unlocked + 2);
        QCOMPARE(snapshot(listPath() + ".lock"), "nothing");
        QCOMPARE(pathsOf(recordstore::read()).first(), "/d/third.docx");
    }
    // On a full disk each change is lost at once, as the list is read from the file for each question: the listener
    // hears of it once, however often the user works, and again only after a change has been stored in between.
    void aListThatCannotBeWrittenIsNamedOnceForEachReason()
    {
        if (!mayMount)
            QSKIP("This system lets the test make no mount namespace");
        const auto disk = test::Mount::smallDisk(zrt::dirs::officeData(), 256);
        QVERIFY(disk);
        const QByteArray sound = listOf({"/d/kept.docx"});
        test::writeFile(listPath(), sound);
        QVERIFY(disk->fill());
        unwritableHeard().clear();
        const QString told = "its lock " + listPath() + ".lock cannot be made: " + systemReason(ENOSPC);
        for (const QString &opened : {"/d/a.docx", "/d/b.docx"}) {
            QVERIFY(!addRecord(opened));
            QCOMPARE(pathsOf(recordstore::read()), QStringList{"/d/kept.docx"});
        }
        QCOMPARE(unwritableHeard(), QStringList{told});
        QCOMPARE(test::readFile(listPath()), sound);

        disk->makeRoom();
        QVERIFY(addRecord("/d/c.docx"));
        QCOMPARE(unwritableHeard(), QStringList{told});
        QVERIFY(disk->fill());
        QVERIFY(!addRecord("/d/d.docx"));
        QCOMPARE(unwritableHeard(), (QStringList{told, told}));
        QCOMPARE(pathsOf(recordstore::read()), (QStringList{"/d/c.docx", "/d/kept.docx"}));
    }

    // A program that ends while its storing thread is still at a change, however long that takes, stores it before
    // its end goes on to destroy what a store uses. The first test that stores in the background: its child has the
    // storing thread of its own.
    void theEndStoresWhatTheStoringThreadIsStillAt()
    {
        test::writeFile(listPath(), listOf({"/d/a.docx"}));
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            os::handover::inBackground().store(true);
            recordstore::read();
            // Slow on the storing thread only, as on a disk that keeps it waiting past the end's wait for it.
            const auto ending = std::this_thread::get_id();
            const bool handed = recordstore::modify([ending](RecordInfoList &records) {
                if (std::this_thread::get_id() != ending)
                    std::this_thread::sleep_for(std::chrono::milliseconds(6500));
                records.prepend(RecordInfo{RecordType::LocalFile, "/d/late.docx", {}, "ardo", {}, false, {}});
                return true;
            });
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            std::exit(handed ? 0 : 3);
        }
        int status = 0;
        QVERIFY(QTest::qWaitFor([&] { return ::waitpid(child, &status, WNOHANG) == child; }, 20'000));
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
        QCOMPARE(pathsOf(recordstore::read()), (QStringList{"/d/late.docx", "/d/a.docx"}));
    }

    // Where the changes are stored in the background, the process sees each at once; the file gets them in the order
    // made, and a change that another program makes is read at the next question.
    void changesStoredInTheBackgroundAreSeenAtOnceAndStoredInOrder()
    {
        test::writeFile(listPath(), listOf({"/d/a.docx"}));
        QCOMPARE(pathsOf(recordstore::read()), QStringList{"/d/a.docx"});
        os::handover::inBackground().store(true);
        const auto inTheForeground = qScopeGuard([] { os::handover::inBackground().store(false); });
        QVERIFY(addRecord("/d/b.docx"));
        QVERIFY(addRecord("/d/c.docx"));
        QVERIFY(recordstore::modify([](RecordInfoList &records) {
            records.removeLast();
            return true;
        }));
        // Nothing to change: nothing is handed over.
        QVERIFY(!recordstore::modify([](RecordInfoList &) { return false; }));
        QCOMPARE(pathsOf(recordstore::read()), (QStringList{"/d/c.docx", "/d/b.docx"}));
        QVERIFY(os::handover::await(5000));
        QStringList stored;
        for (const QJsonValue row : QJsonDocument::fromJson(test::readFile(listPath())).array())
            stored << row.toObject().value("path").toString();
        QCOMPARE(stored, (QStringList{"/d/c.docx", "/d/b.docx"}));
    }

    void aListChangedByAnotherProgramIsReadAgain_data()
    {
        QTest::addColumn<bool>("background");
        QTest::newRow("stored at once") << false;
        QTest::newRow("stored in the background") << true;
    }
    void aListChangedByAnotherProgramIsReadAgain()
    {
        QFETCH(bool, background);
        os::handover::inBackground().store(background);
        const auto inTheForeground = qScopeGuard([] { os::handover::inBackground().store(false); });
        test::writeFile(listPath(), listOf({"/d/a.docx"}));
        QVERIFY(addRecord("/d/b.docx"));
        QVERIFY(os::handover::await(5000));
        QCOMPARE(pathsOf(recordstore::read()), (QStringList{"/d/b.docx", "/d/a.docx"}));
        // Replaced, and written in place with the same size, as another program's write and a hand's.
        test::writeFile(listPath(), listOf({"/d/x.docx"}));
        QCOMPARE(pathsOf(recordstore::read()), QStringList{"/d/x.docx"});
        {
            QFile file(listPath());
            QVERIFY(file.open(QFile::ReadWrite));
            QVERIFY(file.write(listOf({"/d/y.docx"})) > 0);
        }
        QCOMPARE(pathsOf(recordstore::read()), QStringList{"/d/y.docx"});
        QVERIFY(QFile::remove(listPath()));
        QCOMPARE(pathsOf(recordstore::read()), QStringList());
    }

    // A change that the storing thread cannot store is gone from what the process sees; the next is stored at once,
    // so that its caller hears that it is not kept, until one is stored again.
    void aChangeThatCannotBeStoredInTheBackgroundIsNotKept()
    {
        test::writeFile(listPath(), listOf({"/d/a.docx"}));
        QCOMPARE(pathsOf(recordstore::read()), QStringList{"/d/a.docx"});
        os::handover::inBackground().store(true);
        const auto inTheForeground = qScopeGuard([] {
            os::handover::inBackground().store(false);
            QFile::remove(listPath() + ".lock");
        });
        QCOMPARE(::mkfifo(QFile::encodeName(listPath() + ".lock"), 0600), 0);
        QVERIFY(addRecord("/d/b.docx"));
        QVERIFY(os::handover::await(5000));
        QCOMPARE(pathsOf(recordstore::read()), QStringList{"/d/a.docx"});
        QVERIFY(!addRecord("/d/c.docx"));
        QVERIFY(QFile::remove(listPath() + ".lock"));
        QVERIFY(addRecord("/d/d.docx"));
        QVERIFY(addRecord("/d/e.docx"));
        QVERIFY(os::handover::await(5000));
        QCOMPARE(pathsOf(recordstore::read()), (QStringList{"/d/e.docx", "/d/d.docx", "/d/a.docx"}));
    }

    // Where no thread can be made, the list is read when it is asked for. The last test: its thread makes no more.
    void withoutAThreadTheListIsReadWhenAskedFor()
    {
        test::writeFile(listPath(), listOf({"/d/b.docx", "/d/a.docx"}));
        if (!test::forbidThreadsHere())
            QSKIP("the system allows no filter of calls");
        QVERIFY(!recordstore::readAhead());
        QCOMPARE(pathsOf(recordstore::read()), (QStringList{"/d/b.docx", "/d/a.docx"}));
    }
};

int main(int argc, char **argv)
{
    mayMount = test::enterPrivateMounts();
    const test::Sandbox sandbox;
    return test::run<TestRecordStore, QCoreApplication>(argc, argv);
}

#include "tst_recordstore.moc"
