#include "app/zdrovapplication_p.h"
#include "cloud/recent/zdrovrecentfileproxy.h"
#include "cloud/recent/zlastrecordmgr.h"
#include "os/damagedfile.h"
#include "os/paths.h"
#include "support/filerights.h"
#include "support/files.h"
#include "support/inplace.h"
#include "support/mounts.h"
#include "support/otherrun.h"
#include "support/recorded.h"
#include "support/shell/shellapplication.h"
#include "support/stoppedchild.h"
#include "support/testmain.h"
#include "util/system/zdrovsharedmemory.h"
#include "zrt/dirs.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QScopeGuard>

#include <optional>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool mayMount = false;

/// Another writer, stopped as it writes the list: it keeps the list's lock, named as its own, until it is killed.
struct StoppedWriter : test::StoppedChild
{
    explicit StoppedWriter(const QString &lockPath)
        : StoppedWriter(::open(QFile::encodeName(lockPath).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600))
    {
    }

private:
    explicit StoppedWriter(int lock)
        : StoppedChild([lock] { return lock >= 0 && ::flock(lock, LOCK_EX) == 0; })
    {
        if (lock < 0)
            return;
        const QByteArray named = QByteArray::number(pid()) + "\nardo\n" + QSysInfo::machineHostName().toUtf8() + "\n";
        if (::write(lock, named.constData(), size_t(named.size())) != named.size())
            kill();
        ::close(lock);
    }
};

} // namespace

class TestRecentPlaces : public QObject
{
    Q_OBJECT

private slots:
    void filesAreListedNewestFirstAndOnce()
    {
        ZDrovRecentFileProxy *recent = drovApp->recentFileProxy();
        QSignalSpy changes(recent, &ZDrovRecentFileProxy::sigRecentFileListChanged);
        for (const char *path : {"/d/a.docx", "/d/A.docx", "/d/b.xlsx", "/d//a.docx"})
            recent->addRecentRecord({{"recordType", 2}, {"appName", "ardo"}, {"filePath", path}});
        recent->removeRecentRecord("/d/b.xlsx");
        QCOMPARE(changes.count(), 5);
        QCOMPARE(recent->getRecentLocalFiles(), (QStringList{"/d/a.docx", "/d/A.docx"}));
        QVERIFY(!recent->updateRecentRecord({{"recordType", 2}, {"filePath", "/d/b.xlsx"}}));
    }

    // Files recorded later are not yet written, go below a file that is recorded after them, and are written after a
    // while also when nothing asks for them.
    void filesRecordedLaterStayBelowLaterFilesAndAreWrittenInTheEnd()
    {
        ZDrovRecentFileProxy *recent = drovApp->recentFileProxy();
        recent->recordOpenedLocalFilesLater("ardo", {"/e/a.docx", "/e/b.docx"});
        QVERIFY(!recent->getRecentLocalFiles().contains("/e/a.docx"));
        recent->recordOpenedLocalFile("ardo", "/e/front.docx");
        QCOMPARE(recent->getRecentLocalFiles().mid(0, 3), (QStringList{"/e/front.docx", "/e/b.docx", "/e/a.docx"}));

        recent->recordOpenedLocalFilesLater("ardo", {"/e/never.docx"});
        QTRY_VERIFY_WITH_TIMEOUT(recent->getRecentLocalFiles().value(0) == "/e/never.docx", 5000);
        QCOMPARE(recent->getRecentLocalFiles().count("/e/a.docx"), 1);

        // One of them that is recorded while it waits is written once, above the others.
        recent->recordOpenedLocalFilesLater("ardo", {"/e/c.docx", "/e/d.docx"});
        QSignalSpy changes(recent, &ZDrovRecentFileProxy::sigRecentFileListChanged);
        recent->recordOpenedLocalFile("ardo", "/e/c.docx");
        QCOMPARE(recent->getRecentLocalFiles().mid(0, 2), (QStringList{"/e/c.docx", "/e/d.docx"}));
        QCOMPARE(changes.count(), 2);
    }

    // Files that wait to be recorded are noted at once, apart from the list: a shell killed before it writes them
    // leaves them to the next, which writes them, oldest below, and leaves a running shell's to it.
    void filesThatWaitOutliveAKilledShell()
    {
        const QString folder = zrt::dirs::officeData() + "/waitingrecentfiles";
        const QString own = folder + '/' + QString::number(QCoreApplication::applicationPid());
        ZDrovRecentFileProxy *recent = drovApp->recentFileProxy();
        recent->recordOpenedLocalFilesLater("ardo", {"/k/a.docx", "/k/b\nc.docx"});
        QCOMPARE(test::readFile(own), QByteArray("[\"ardo\",\"/k/a.docx\"]\n[\"ardo\",\"/k/b\\nc.docx\"]\n"));
        recent->recordWaitingLocalFiles();
        QVERIFY(!QFileInfo::exists(own));
        QCOMPARE(recent->getRecentLocalFiles().mid(0, 2), (QStringList{"/k/b\nc.docx", "/k/a.docx"}));

        test::OtherRun gone;
        QVERIFY(gone.started());
        const QString left = folder + '/' + QString::number(gone.pid());
        QVERIFY(gone.end());
        test::writeFile(left, "[\"ardo\",\"/k/older.docx\"]\n[\"calq\",\"/k/newer.xlsx\"]\nnot a line\n");
        ZDrovRecentFileProxy next;
        QVERIFY(!QFileInfo::exists(left));
        QVERIFY(test::readFile(own).contains("/k/newer.xlsx"));
        QVERIFY(!next.getRecentLocalFiles().contains("/k/older.docx"));
        QTRY_COMPARE_WITH_TIMEOUT(next.getRecentLocalFiles().mid(0, 2), (QStringList{"/k/newer.xlsx", "/k/older.docx"}),
                                  5000);
        QVERIFY(!QFileInfo::exists(own));
    }

    // A shell killed as it rewrote its note leaves the note's next text beside it, whose lines the note holds too: the
    // next start takes over the note and removes the text beside it, and leaves a running shell's both alone.
    void whatAKilledShellLeftBesideItsNoteGoes()
    {
        const QString folder = zrt::dirs::officeData() + "/waitingrecentfiles/";
        QVERIFY(os::makePrivateDir(folder));
        test::StoppedChild killed([] { return true; });
        test::StoppedChild running([] { return true; });
        QVERIFY(killed.stopped());
        QVERIFY(running.stopped());
        const QString gone = folder + QString::number(killed.pid());
        const QString live = folder + QString::number(running.pid());
        const auto cleanUp = qScopeGuard([&] {
            QFile::remove(live);
            QFile::remove(live + ".next");
        });
        test::writeFile(gone, "[\"ardo\",\"/l/written.docx\"]\n[\"ardo\",\"/l/waits.docx\"]\n");
        test::writeFile(gone + ".next", "[\"ardo\",\"/l/waits.docx\"]\n");
        test::writeFile(live, "[\"ardo\",\"/l/theirs.docx\"]\n");
        test::writeFile(live + ".next", "[\"ardo\",\"/l/theirs.docx\"]\n");
        killed.kill();

        ZDrovRecentFileProxy next;
        QVERIFY(!QFileInfo::exists(gone));
        QVERIFY(!QFileInfo::exists(gone + ".next"));
        QCOMPARE(test::readFile(live + ".next"), "[\"ardo\",\"/l/theirs.docx\"]\n");
        QVERIFY(QFileInfo::exists(live));
        next.recordWaitingLocalFiles();
        QCOMPARE(next.getRecentLocalFiles().mid(0, 2), (QStringList{"/l/waits.docx", "/l/written.docx"}));
        QVERIFY(!next.getRecentLocalFiles().contains("/l/theirs.docx"));
    }

    // On a full disk a note keeps the lines of the files that wait, where the next text that could not be written whole
    // took its place, and the notes of shells that have gone stay where a start cannot note their files as its own:
    // a kill then loses none of them.
    void aFullDiskLosesNoFileThatWaits()
    {
        if (!mayMount)
            QSKIP("this system lets the test mount no disk of its own");
        const QString folder = zrt::dirs::officeData() + "/waitingrecentfiles";
        const QString own = folder + '/' + QString::number(QCoreApplication::applicationPid());
        const QString lock = QDir(zrt::dirs::officeData()).filePath("recentfiles.json.lock");
        ZDrovRecentFileProxy *recent = drovApp->recentFileProxy();
        recent->recordWaitingLocalFiles();
        QVERIFY(os::makePrivateDir(folder));
        const std::unique_ptr<test::Mount> disk = test::Mount::smallDisk(folder, 64);
        QVERIFY(disk);
        QVERIFY(os::makePrivateDir(folder));
        QCOMPARE(::mkfifo(QFile::encodeName(lock), 0600), 0);
        const auto unblock = qScopeGuard([&] { QFile::remove(lock); });
        recent->recordOpenedLocalFilesLater("ardo", {"/f/a.docx", "/f/b.docx"});
        const QByteArray noted = test::readFile(own);
        QVERIFY(noted.contains("/f/b.docx"));
        // No process has this id.
        const QString gone = folder + "/4194305";
        test::writeFile(gone, "[\"ardo\",\"/f/gone.docx\"]\n");
        QFile earlier(gone);
        QVERIFY(earlier.open(QIODevice::ReadWrite)
                && earlier.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
        earlier.close();
        QVERIFY(disk->fill());

        recent->recordWaitingLocalFiles();
        QCOMPARE(test::readFile(own), noted);
        QVERIFY(!QFileInfo::exists(own + ".next"));
        {
            ZDrovRecentFileProxy next;
            QCOMPARE(test::readFile(gone), "[\"ardo\",\"/f/gone.docx\"]\n");
            QCOMPARE(test::readFile(own), noted);
        }

        disk->makeRoom();
        QVERIFY(QFile::remove(lock));
        ZDrovRecentFileProxy next;
        QVERIFY(!QFileInfo::exists(gone));
        next.recordWaitingLocalFiles();
        QCOMPARE(next.getRecentLocalFiles().mid(0, 3), (QStringList{"/f/b.docx", "/f/a.docx", "/f/gone.docx"}));
        QVERIFY(!QFileInfo::exists(own));
        recent->recordWaitingLocalFiles();
    }

    // The notes of several shells that have gone are taken over in the order that they were written, whatever ids
    // their shells had: the files of the one written last come on top.
    void notesOfShellsThatHaveGoneAreTakenInTheirOrder()
    {
        const QString folder = zrt::dirs::officeData() + "/waitingrecentfiles/";
        // No process has these ids: the later shell had the lower one.
        test::writeFile(folder + "4194306", "[\"ardo\",\"/o/earlier.docx\"]\n");
        test::writeFile(folder + "4194305", "[\"ardo\",\"/o/later.docx\"]\n");
        QFile earlier(folder + "4194306");
        QVERIFY(earlier.open(QIODevice::ReadWrite)
                && earlier.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
        earlier.close();
        ZDrovRecentFileProxy next;
        next.recordWaitingLocalFiles();
        QCOMPARE(next.getRecentLocalFiles().mid(0, 2), (QStringList{"/o/later.docx", "/o/earlier.docx"}));
    }

    // A file that waits and that its process names, alone or with others waiting before it, is on the list then, and
    // the note goes with it: none is left for the next start to record again above the files opened since.
    void aWaitingFileThatItsProcessNamesTakesItsNoteAlong()
    {
        const QString own =
            zrt::dirs::officeData() + "/waitingrecentfiles/" + QString::number(QCoreApplication::applicationPid());
        ZDrovRecentFileProxy *recent = drovApp->recentFileProxy();
        recent->recordOpenedLocalFilesLater("ardo", {"/n/alone.docx"});
        QVERIFY(QFileInfo::exists(own));
        recent->recordOpenedLocalFile("ardo", "/n/alone.docx");
        QVERIFY(!QFileInfo::exists(own));

        recent->recordOpenedLocalFilesLater("ardo", {"/n/first.docx", "/n/named.docx"});
        recent->recordOpenedLocalFile("ardo", "/n/named.docx");
        QVERIFY(!QFileInfo::exists(own));
        QCOMPARE(recent->getRecentLocalFiles().mid(0, 3),
                 (QStringList{"/n/named.docx", "/n/first.docx", "/n/alone.docx"}));

        // One named while others wait writes them first, below it, and their note goes.
        recent->recordOpenedLocalFilesLater("ardo", {"/n/waits.docx"});
        recent->recordOpenedLocalFile("ardo", "/n/other.docx");
        QVERIFY(!QFileInfo::exists(own));
        QCOMPARE(recent->getRecentLocalFiles().mid(0, 2), (QStringList{"/n/other.docx", "/n/waits.docx"}));
    }

    void waitingFilesThatTheListCannotTakeKeepTheirNote_data()
    {
        QTest::addColumn<QString>("when");
        QTest::addColumn<QString>("named");
        QTest::newRow("after a while") << "later" << QString();
        QTest::newRow("with one of them that its process names") << "named"
                                                                 << "b.docx";
        QTest::newRow("before another file") << "named"
                                             << "other.docx";
    }

    // While the list cannot be written, as with a pipe in place of its lock, the files that wait keep their lines in
    // the note, and a file recorded meanwhile joins them: they are written once it can be, in this run or by the next
    // start, and then the note goes.
    void waitingFilesThatTheListCannotTakeKeepTheirNote()
    {
        QFETCH(QString, when);
        QFETCH(QString, named);
        // Files of their own for each row, which the list has not held before.
        const QString folder = QString("/w/%1/").arg(QTest::currentDataTag());
        const QString a = folder + "a.docx", b = folder + "b.docx", c = folder + "c.docx";
        const QString own =
            zrt::dirs::officeData() + "/waitingrecentfiles/" + QString::number(QCoreApplication::applicationPid());
        const QString lock = QDir(zrt::dirs::officeData()).filePath("recentfiles.json.lock");
        ZDrovRecentFileProxy *recent = drovApp->recentFileProxy();
        recent->recordOpenedLocalFilesLater("ardo", {a, b});
        const QByteArray note = test::readFile(own);
        QVERIFY(note.contains(a.toUtf8()) && note.contains(b.toUtf8()));
        QCOMPARE(::mkfifo(QFile::encodeName(lock), 0600), 0);
        const auto unblock = qScopeGuard([&] { QFile::remove(lock); });
        // Newest first, as the list is to hold them: one that the list cannot take as it is recorded waits on too.
        QStringList waiting{b, a};
        QByteArray noted = note;
        if (when == "later") {
            recent->recordWaitingLocalFiles();
        } else {
            recent->recordOpenedLocalFile("ardo", folder + named);
            if (!waiting.contains(folder + named)) {
                waiting.prepend(folder + named);
                noted += "[\"ardo\",\"" + (folder + named).toUtf8() + "\"]\n";
            }
        }
        QCOMPARE(test::readFile(own), noted);
        QVERIFY(!recent->getRecentLocalFiles().contains(a));

        // The next start takes them over and writes them.
        QVERIFY(QFile::remove(lock));
        ZDrovRecentFileProxy next;
        QTRY_COMPARE_WITH_TIMEOUT(next.getRecentLocalFiles().mid(0, waiting.size()), waiting, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(own), 5000);
        // Written, they wait no more in this run either.
        recent->recordOpenedLocalFile("ardo", c);
        QCOMPARE(recent->getRecentLocalFiles().mid(0, waiting.size() + 1), QStringList{c} + waiting);
        QVERIFY(!QFileInfo::exists(own));
    }

    void aFileRecordedThatTheListCannotTakeWaits_data()
    {
        QTest::addColumn<QString>("trouble");
        QTest::newRow("a pipe in place of its lock") << "pipe";
        QTest::newRow("damaged while a writer stopped as it writes keeps its lock") << "stopped writer";
    }

    // A file recorded at once that the list cannot take is noted as the files that wait are: the next start writes it
    // once the trouble has gone, and then the note goes.
    void aFileRecordedThatTheListCannotTakeWaits()
    {
        QFETCH(QString, trouble);
        const QString file = QString("/direct/%1.docx").arg(QTest::currentDataTag());
        const QString own =
            zrt::dirs::officeData() + "/waitingrecentfiles/" + QString::number(QCoreApplication::applicationPid());
        const QString list = QDir(zrt::dirs::officeData()).filePath("recentfiles.json");
        const QString lock = list + ".lock";
        QVERIFY(QDir().mkpath(zrt::dirs::officeData()));
        ZDrovRecentFileProxy *recent = drovApp->recentFileProxy();
        recent->recordWaitingLocalFiles();
        QVERIFY(!QFileInfo::exists(own));
        std::optional<StoppedWriter> writer;
        if (trouble == "pipe") {
            QCOMPARE(::mkfifo(QFile::encodeName(lock), 0600), 0);
        } else {
            writer.emplace(lock);
            QVERIFY(writer->stopped());
            test::writeFile(list, "not a list of recent files");
        }
        const auto unblock = qScopeGuard([&] {
            writer.reset();
            QFile::remove(lock);
        });
        recent->recordOpenedLocalFile("ardo", file);
        QVERIFY(!recent->getRecentLocalFiles().contains(file));
        QVERIFY(test::readFile(own).contains(file.toUtf8()));

        // Once the pipe has gone, or the writer has been killed there, the next start writes it.
        if (writer)
            writer->kill();
        else
            QVERIFY(QFile::remove(lock));
        ZDrovRecentFileProxy next;
        QTRY_COMPARE_WITH_TIMEOUT(next.getRecentLocalFiles().value(0), file, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(own), 5000);
    }

    // Of the files that wait, those that the list holds leave the note, and only those that it does not take stay.
    void aNoteKeepsOnlyTheFilesThatStillWait()
    {
        const QString own =
            zrt::dirs::officeData() + "/waitingrecentfiles/" + QString::number(QCoreApplication::applicationPid());
        const QString lock = QDir(zrt::dirs::officeData()).filePath("recentfiles.json.lock");
        ZDrovRecentFileProxy *recent = drovApp->recentFileProxy();
        recent->recordOpenedLocalFilesLater("ardo", {"/x/stays.docx"});
        QCOMPARE(::mkfifo(QFile::encodeName(lock), 0600), 0);
        recent->recordWaitingLocalFiles();
        QVERIFY(QFile::remove(lock));
        recent->recordOpenedLocalFilesLater("ardo", {"/x/second.docx"});
        recent->recordOpenedLocalFile("ardo", "/x/second.docx");
        QVERIFY(!QFileInfo::exists(own));
        QCOMPARE(recent->getRecentLocalFiles().mid(0, 2), (QStringList{"/x/second.docx", "/x/stays.docx"}));
    }

    // The notes are the shell's own: where a link in the place of their folder leads, none is taken over, removed or
    // written.
    void noNoteIsTakenThroughALinkInPlaceOfTheirFolder()
    {
        const test::LinkToUsersFolder link(zrt::dirs::officeData() + "/waitingrecentfiles");
        QVERIFY(link.made());
        // No process has this id.
        test::writeFile(link.users.folder + "/4194305", "[\"ardo\",\"/k/theirs.docx\"]\n");
        const QString before = link.users.state();
        ZDrovRecentFileProxy next;
        next.recordOpenedLocalFilesLater("ardo", {"/k/later.docx"});
        next.recordWaitingLocalFiles();
        QCOMPARE(next.getRecentLocalFiles().value(0), "/k/later.docx");
        QVERIFY(!next.getRecentLocalFiles().contains("/k/theirs.docx"));
        QCOMPARE(link.users.state(), before);
        QVERIFY(QFileInfo(link.place).isSymLink());
    }

    // A cloud copy's record keeps the file's own name and id through the store, and through a later opening that does
    // not say them; a record that says another id takes it.
    void aCloudCopyKeepsItsNameAndId()
    {
        ZDrovRecentFileProxy *recent = drovApp->recentFileProxy();
        const QString copy = "/c/files/1/7/report.docx";
        recent->addRecentRecord({{"recordType", 2},
                                 {"appName", "ardo"},
                                 {"filePath", copy},
                                 {"aliasName", "report.docx"},
                                 {"fileId", "7"}});
        QVERIFY(recent->updateRecentRecord({{"recordType", 2}, {"appName", "ardo"}, {"filePath", copy}}));
        const auto stored = [&] {
            for (const RecordInfo &record : recent->recentRecords(RecordType::LocalFile, 10, false)) {
                if (record.filePath == copy)
                    return record;
            }
            return RecordInfo();
        };
        QCOMPARE(stored().fileId, QString("7"));
        QCOMPARE(stored().displayName, QString("report.docx"));

        QVERIFY(recent->updateRecentRecord(
            {{"recordType", 2}, {"filePath", copy}, {"aliasName", "renamed.docx"}, {"fileId", "8"}}));
        QCOMPARE(stored().fileId, QString("8"));
        QCOMPARE(stored().displayName, QString("renamed.docx"));
        recent->removeRecentRecord(copy);
    }

    void storedRecordsReadBackWithTheirTime_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("as written") << "2026-12-29T04:45:01Z";
        QTest::newRow("an offset") << "2026-12-29T05:45:01+01:00";
        QTest::newRow("milliseconds") << "2026-12-29T04:45:01.250Z";
        QTest::newRow("midnight as 24:00") << "2026-12-29T24:00:00Z";
        QTest::newRow("no such day") << "2026-02-30T04:45:01Z";
        QTest::newRow("a sign in the year") << "-026-12-29T04:45:01Z";
        QTest::newRow("year 0") << "0000-12-29T04:45:01Z";
        QTest::newRow("not a time") << "yesterday";
    }

    // What another version or a hand wrote is read as the toolkit reads an ISO time.
    void storedRecordsReadBackWithTheirTime()
    {
        QFETCH(QString, stored);
        const QJsonObject row{{"type", 2},     {"path", "/d/a.docx"}, {"name", "A"},
                              {"app", "ardo"}, {"time", stored},      {"fixed", true}};
        test::writeFile(QDir(zrt::dirs::officeData()).filePath("recentfiles.json"),
                        QJsonDocument(QJsonArray{row}).toJson());
        const RecordInfoList records = drovApp->recentFileProxy()->recentRecords(RecordType::LocalFile, 10, false);
        QCOMPARE(records.size(), 1);
        const QDateTime expected = QDateTime::fromString(stored, Qt::ISODate);
        QCOMPARE(records[0].accessTime, expected);
        QCOMPARE(records[0].accessTime.toString(Qt::ISODateWithMs), expected.toString(Qt::ISODateWithMs));
        QCOMPARE(records[0].filePath, "/d/a.docx");
        QCOMPARE(records[0].displayName, "A");
        QCOMPARE(records[0].appName, "ardo");
        QVERIFY(records[0].fixed);
    }

    void aLockThatNamesNoWriterHoldsNoRecords_data()
    {
        QTest::addColumn<bool>("heldByALiveWriter");
        QTest::newRow("left by a writer killed before it named itself") << false;
        QTest::newRow("held by a live writer") << true;
    }

    void aLockThatNamesNoWriterHoldsNoRecords()
    {
        QFETCH(bool, heldByALiveWriter);
        const QString lockPath = QDir(zrt::dirs::officeData()).filePath("recentfiles.json.lock");
        QVERIFY(QDir().mkpath(QFileInfo(lockPath).path()));
        QFile::remove(lockPath);
        QLockFile live(lockPath);
        if (heldByALiveWriter) {
            QVERIFY(live.tryLock(0));
        } else {
            QFile left(lockPath);
            QVERIFY(left.open(QFile::WriteOnly | QFile::Truncate));
            QVERIFY(left.setFileTime(QDateTime::currentDateTime().addSecs(-3), QFileDevice::FileModificationTime));
        }
        const QString path = heldByALiveWriter ? "/d/held.docx" : "/d/left.docx";
        ZDrovRecentFileProxy *recent = drovApp->recentFileProxy();
        recent->addRecentRecord({{"recordType", 2}, {"appName", "ardo"}, {"filePath", path}});
        // A live writer's lock is waited for a while, and the record is stored without it.
        QVERIFY(recent->getRecentLocalFiles().contains(path));
        QCOMPARE(live.isLocked(), heldByALiveWriter);
        QCOMPARE(QFileInfo::exists(lockPath), heldByALiveWriter);
    }

    void aListThatCannotBeReadIsWrittenOverByNoRoute_data()
    {
        QTest::addColumn<QString>("route");
        for (const char *route : {"add", "update", "remove", "move", "pin", "clear the missing", "add a last folder"})
            QTest::newRow(route) << QString(route);
    }

    // Each change finds the list unreadable and stores nothing, so the file stays as it is; once it can be read, its
    // records are listed and changed again.
    void aListThatCannotBeReadIsWrittenOverByNoRoute()
    {
        QFETCH(QString, route);
        ZDrovRecentFileProxy *recent = drovApp->recentFileProxy();
        const QString path = QDir(zrt::dirs::officeData()).filePath("recentfiles.json");
        const QByteArray sound = QJsonDocument(QJsonArray{QJsonObject{{"type", 2},
                                                                      {"path", "/gone/kept.docx"},
                                                                      {"name", ""},
                                                                      {"app", "ardo"},
                                                                      {"time", "2026-12-30T10:00:00Z"},
                                                                      {"fixed", false}}})
                                     .toJson();
        test::writeFile(path, sound);
        QCOMPARE(::chmod(QFile::encodeName(path), 0), 0);
        const os::FileIdentity identity = os::identityOf(path);
        QSignalSpy changes(recent, &ZDrovRecentFileProxy::sigRecentFileListChanged);
        const auto take = [&] {
            const QVariantMap record{{"recordType", 2}, {"appName", "ardo"}, {"filePath", "/gone/kept.docx"}};
            if (route == "add")
                recent->addRecentRecord({{"recordType", 2}, {"appName", "ardo"}, {"filePath", "/gone/new.docx"}});
            else if (route == "update")
                return recent->updateRecentRecord(record);
            else if (route == "remove")
                recent->removeRecentRecord("/gone/kept.docx");
            else if (route == "move")
                recent->setRecentRecordPos("/gone/kept.docx", 0);
            else if (route == "pin")
                recent->setRecordFixed("/gone/kept.docx", true);
            else if (route == "clear the missing")
                recent->clearInvalidRecords(RecordType::LocalFile);
            else
                ZDrovApplicationPrivate(drovApp)._addLastFolder("/gone/folder;Name");
            return true;
        };
        {
            const test::FileModesHeld modes;
            QVERIFY(modes.holds());
            QVERIFY(recent->getRecentLocalFiles().isEmpty());
            QCOMPARE(take(), route != "update");
            QCOMPARE(changes.count(), 0);
        }
        QCOMPARE(os::identityOf(path), identity);
        struct stat info;
        QCOMPARE(::stat(QFile::encodeName(path), &info), 0);
        QCOMPARE(info.st_mode & 07777, 0u);
        QCOMPARE(::chmod(QFile::encodeName(path), 0600), 0);
        QCOMPARE(test::readFile(path), sound);

        QCOMPARE(recent->getRecentLocalFiles(), QStringList{"/gone/kept.docx"});
        QVERIFY(take());
        QCOMPARE(changes.count(), 1);
        const RecordInfoList records = recent->recentRecords(RecordType::LocalFile, 10, false);
        QCOMPARE(records.value(0).filePath.isEmpty(), route == "remove" || route == "clear the missing");
        QFile::remove(path);
    }

    // A file opened again while another shell holds the list for longer than a change waits, and lets go just as the
    // change goes on without it: what is stored is the one record of the file, at the top.
    void aFileAddedWhileTheListIsHeldIsListedOnce()
    {
        ZDrovRecentFileProxy *recent = drovApp->recentFileProxy();
        const QString path = QDir(zrt::dirs::officeData()).filePath("recentfiles.json");
        QFile::remove(path);
        for (const char *file : {"/d/twice.docx", "/d/other.docx"})
            recent->addRecentRecord({{"recordType", 2}, {"appName", "ardo"}, {"filePath", file}});
        QCOMPARE(recent->getRecentLocalFiles(), (QStringList{"/d/other.docx", "/d/twice.docx"}));

        QLockFile held(path + ".lock");
        QVERIFY(held.tryLock(0));
        const QString unlocked = "the list of recent files " + path + " is changed without its lock";
        const int goneOn = test::logText().count(unlocked);
        // The other shell lets go as soon as the change has given up waiting for it.
        std::thread other([&] {
            while (test::logText().count(unlocked) == goneOn)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            held.unlock();
        });
        const QVariantMap again{{"recordType", 2}, {"appName", "ardo"}, {"filePath", "/d/twice.docx"}};
        recent->addRecentRecord(again);
        other.join();
        const QStringList listed = recent->getRecentLocalFiles();
        QCOMPARE(listed.count("/d/twice.docx"), 1);
        recent->addRecentRecord(again);
        QCOMPARE(recent->getRecentLocalFiles(), (QStringList{"/d/twice.docx", "/d/other.docx"}));
        QFile::remove(path);
    }

    void lastFoldersStayAtForty()
    {
        ZDrovApplicationPrivate application(drovApp);
        for (int i = 0; i < 45; ++i)
            application._addLastFolder(QString("/folder/%1;Name").arg(i));
        const RecordInfoList folders = drovApp->recentFileProxy()->recentRecords(RecordType::LastFolders, 100, false);
        QCOMPARE(folders.size(), 40);
        QCOMPARE(folders.first().filePath, "/folder/44");
        QCOMPARE(folders.last().filePath, "/folder/5");
    }

    void lastFolderSurvivesARestart()
    {
        for (int run = 0; run < 2; ++run) {
            ZLastRecordMgr manager;
            QVERIFY(manager.initRecorders());
            manager.updateLocalFileRecord(ZLastRecordMgr::OpenedOnItsOwn, "/a|b/c.docx", {}, {});
            manager.updateLocalFileRecord(ZLastRecordMgr::OpenedOnItsOwn, "/other/c.txt", {}, {});
        }
        const auto events = test::postedEvents("cloud_records_written");
        QCOMPARE(events.size(), 2);
        QCOMPARE(events[0]["location_use"], "not_default_location");
        QCOMPARE(events[1]["location_use"], "use_default_location");
    }

    void documentLearnsItsFolderOnlyWhenItsDialogRan()
    {
        ZLastRecordMgr manager;
        manager.initRecorders();
        manager.writeDocumentEmptyRecord("7");
        ZDrovSharedMemory block("7");
        QVERIFY(block.attach());
        const auto place = [&] { return QByteArray::fromBase64(block.readContent().toLatin1()); };

        manager.updateLocalFileRecord(ZLastRecordMgr::OpenedFromDocument, "/d/a.docx", "7", {});
        QCOMPARE(place(), "emptyRecord");
        manager.publishCloudSettingsRecord("7");
        manager.updateLocalFileRecord(ZLastRecordMgr::OpenedFromDocument, "/d/a.docx", "7", {});
        QCOMPARE(place(), "localRecord|/d");
    }
};

int main(int argc, char **argv)
{
    mayMount = test::enterPrivateMounts();
    const test::Sandbox sandbox;
    const test::VirtualScreen screen;
    return test::run<TestRecentPlaces, test::ShellApplication>(argc, argv);
}
#include "tst_recentplaces.moc"
