#include "backup/backuprecordlist.h"
#include "backup/recordedbackup.h"
#include "backup/zdrovbackupmanager.h"
#include "dozovov/services/zbackuprecord.h"
#include "os/damagedfile.h"
#include "os/paths.h"
#include "startup/backupimport/movebackupinfo.h"
#include "support/damage.h"
#include "support/filerights.h"
#include "support/files.h"
#include "support/otherrun.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "util/settings/zdrovsettings.h"
#include "zrt/zbackupcenterhelper.h"

#include <QProcess>
#include <QScopeGuard>

#include <sys/stat.h>
#include <time.h>

namespace {

constexpr char TagKey[] = "Application Settings/RestartAppInfo";

// A backup of \a document made that many minutes ago, with the note of its path that a document process leaves.
QString backupOf(const QString &document, int minutesAgo)
{
    const QDateTime made = QDateTime::currentDateTime().addSecs(-60 * minutesAgo);
    const QString path =
        ZBackupCenterHelper::backupPath() + '/' + ZBackupCenterHelper::encodeBackupFileName(document, made);
    test::writeFile(path, "unsaved");
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) || !file.setFileTime(made, QFileDevice::FileModificationTime))
        qWarning("Cannot date the backup %s", qPrintable(path));
    if (QDir::isAbsolutePath(document))
        ZBackupCenterHelper::recordOriginalFilePath(path, document);
    return path;
}

// A backup with the notes that a document process leaves beside it: of its document and of what it was made from.
QString writeBackup(const QString &document, int ageInDays)
{
    const QString path =
        ZBackupCenterHelper::backupPath() + '/'
        + ZBackupCenterHelper::encodeBackupFileName(document, QDateTime::currentDateTime().addDays(-ageInDays));
    test::writeFile(path, "12345");
    ZBackupCenterHelper::recordOriginalFilePath(path, document);
    test::writeFile(ZBackupCenterHelper::baseNotePath(path), "{}");
    return path;
}

// The notes that the backup folder holds.
/// The processor's time that this process has used, in milliseconds.
qint64 processorMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

QStringList notesInBackupFolder()
{
    QStringList notes;
    for (const QString &name : QDir(ZBackupCenterHelper::backupPath()).entryList({".*"}, QDir::Files | QDir::Hidden)) {
        if (!ZBackupCenterHelper::isBackupFileName(name))
            notes << name;
    }
    notes.sort();
    return notes;
}

QStringList namesOf(const QStringList &paths)
{
    QStringList names;
    for (const QString &path : paths)
        names << QFileInfo(path).fileName();
    names.sort();
    return names;
}

} // namespace

class BackupManagerTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QCoreApplication::setApplicationName("ardooffice");
        ZDrovBaseSettings().remove({});
        zrt::ZCommonSettings().setValue("Backup/AutoRecoverFilePath", os::dataDir() + "/my.backups");
        QDir(ZBackupCenterHelper::backupPath()).removeRecursively();
        QDir(ZBackupCenterHelper::defaultBackupPath()).removeRecursively();
    }

    void findsCrashInTag_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<bool>("crashed");
        QTest::newRow("no process") << "0" << false;
        QTest::newRow("no number") << "x," << false;
        QTest::newRow("crash without id") << "-1" << true;
        QTest::newRow("id beyond 32 bits") << "4294967297" << true;
        QTest::newRow("own id") << "OWN" << true;
        QTest::newRow("id reused by another program") << "OTHER" << true;
    }

    void findsCrashInTag()
    {
        QFETCH(QString, tag);
        QFETCH(bool, crashed);
        QProcess other;
        other.start("cat", QStringList());
        QVERIFY(other.waitForStarted());
        const QString ownPid = QString::number(QCoreApplication::applicationPid());
        ZDrovSettings().setValue(TagKey,
                                 tag.replace("OWN", ownPid).replace("OTHER", QString::number(other.processId())));
        {
            ZDrovBackupManager manager;
            other.close();
            QCOMPARE(manager.hasCrash(), crashed);
            manager.setAppRunningTag();
            manager.onFirstMainwindowShow();
            QVERIFY(ZDrovSettings().value(TagKey).toString().endsWith(ownPid));
        }
        QVERIFY(!ZDrovBackupManager().hasCrash());
    }

    // A launch that went on without the tag's lock, as one does while its holder is stopped, may add its shell to the
    // tag between this shell's reading of it and its writing: this shell's change is made again to that tag, and
    // both shells stay on it, as the other's leaving leaves this one there.
    void aShellAddedMeanwhileStaysOnTheRunningTag()
    {
        QProcess other;
        other.start("cat", QStringList());
        QVERIFY(other.waitForStarted());
        const auto ended = qScopeGuard([&other] { other.close(); });
        const QString otherPid = QString::number(other.processId());
        const QString ownPid = QString::number(QCoreApplication::applicationPid());
        ZDrovSettings().setValue(TagKey, "0");
        ZDrovBackupManager manager;
        QVERIFY(!manager.hasCrash());

        int steps = 0;
        ZDrovBackupManager::setBeforeTagWritten([&] {
            if (steps++ == 0)
                ZDrovSettings().setValue(TagKey, otherPid);
        });
        const auto noStep = qScopeGuard([] { ZDrovBackupManager::setBeforeTagWritten({}); });
        manager.setAppRunningTag();
        QCOMPARE(ZDrovSettings().value(TagKey).toString(), otherPid + ',' + ownPid);
        QCOMPARE(steps, 2);
    }

    // The tag that is kept beside the named objects while the settings cannot take it is read through a link, and kept
    // in step through it. A link to a file that holds no tag is neither read nor written, and since the settings may be
    // behind it, the start takes it that a shell may have crashed.
    void readsTheKeptTagThroughALinkOnlyWhereItLeadsToATag()
    {
        const QString kept = os::runtimeFilePath("ZDrovBackupManager_RestartAppInfo", ".tag");
        QVERIFY(!kept.isEmpty());
        const QString elsewhere = os::dataDir() + "/elsewhere.tag";
        QFile::remove(kept);
        QVERIFY(QFile::link(elsewhere, kept));
        const auto removed = qScopeGuard([&] { QFile::remove(kept); });
        const QString ownPid = QString::number(QCoreApplication::applicationPid());

        test::writeFile(elsewhere, "my notes");
        ZDrovSettings().setValue(TagKey, ownPid + ",1,0");
        QCOMPARE(ZDrovBackupManager::runningShellIds(), QList<qint64>{QCoreApplication::applicationPid()});
        ZDrovSettings().setValue(TagKey, "0");
        {
            ZDrovBackupManager manager;
            QVERIFY(manager.hasCrash());
            manager.setAppRunningTag();
            manager.onFirstMainwindowShow();
        }
        QCOMPARE(test::readFile(elsewhere), QByteArray("my notes"));
        QVERIFY(QFileInfo(kept).isSymLink());

        test::writeFile(elsewhere, "1," + ownPid.toUtf8());
        ZDrovSettings().setValue(TagKey, "0");
        QCOMPARE(ZDrovBackupManager::runningShellIds(), QList<qint64>{QCoreApplication::applicationPid()});
        {
            ZDrovBackupManager manager;
            QVERIFY(manager.hasCrash());
            manager.setAppRunningTag();
            manager.onFirstMainwindowShow();
            QCOMPARE(test::readFile(elsewhere).split(',').last(), ownPid.toUtf8());
        }
        QVERIFY(!test::readFile(elsewhere).split(',').contains(ownPid.toUtf8()));
        QVERIFY(QFileInfo(kept).isSymLink());
    }

    // A run that ends before its first window leaves the crash that it found to the next one, also a crash of a run
    // whose id it has been given since.
    void aRunThatShowsNoWindowLeavesTheCrashToTheNext_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::newRow("another id") << "-1";
        QTest::newRow("own id") << "OWN";
    }

    void aRunThatShowsNoWindowLeavesTheCrashToTheNext()
    {
        QFETCH(QString, tag);
        const QString ownPid = QString::number(QCoreApplication::applicationPid());
        ZDrovSettings().setValue(TagKey, tag.replace("OWN", ownPid));
        {
            ZDrovBackupManager manager;
            QVERIFY(manager.hasCrash());
            manager.setAppRunningTag();
        }
        QVERIFY(ZDrovBackupManager().hasCrash());
    }

    // A crash that a launch leaves to the next shell goes back without the crashed runs' ids: a shell given one of them
    // meanwhile would count as that run, and take the crash from the tag as it ends.
    void aCrashLeftToTheNextShellNamesNoProcess()
    {
        QProcess gone;
        gone.start("true", QStringList());
        QVERIFY(gone.waitForStarted());
        const QString goneId = QString::number(gone.processId());
        QVERIFY(gone.waitForFinished());
        ZDrovSettings().setValue(TagKey, goneId + ",-1," + goneId);
        {
            ZDrovBackupManager launch;
            QVERIFY(launch.hasCrash());
            launch.leaveCrashToNextShell();
        }
        QCOMPARE(ZDrovSettings().value(TagKey).toString(), QStringLiteral("-1"));
        QVERIFY(ZDrovBackupManager().hasCrash());
    }

    void laterStartWaitsForTheOneThatFoundTheCrash()
    {
        ZDrovSettings().setValue(TagKey, "-1");
        ZDrovBackupManager first;
        QVERIFY(first.hasCrash());
        const std::unique_ptr<QThread> later(QThread::create([] { const ZDrovBackupManager manager; }));
        later->start();
        const bool overtook = later->wait(500);
        first.setAppRunningTag();
        QVERIFY(later->wait(5000));
        QVERIFY(!overtook);
    }

    // A list that stops short is set aside whole at the start, and a new one names every backup that can still be
    // found: what the old one names before its fault, and the backups of the writer's documents that no list names.
    // The other applications' lists are read as they are.
    void aDamagedListIsSetAsideAndNamesEveryBackupThatCanBeFound()
    {
        const QString home = QDir::homePath();
        const QString listed = backupOf(home + "/listed.docx", 5);
        const QString cut = backupOf(home + "/cut.docx", 4);
        const QString untitled = backupOf("Document3", 4);
        backupOf(home + "/older.docx", 9);
        const QString newer = backupOf(home + "/older.docx", 3);
        // Not the writer's, named by no one, older than a save, or of a document that cannot be told.
        backupOf(home + "/sheet.xlsx", 4);
        backupOf("Workbook2", 4);
        const QString saved = backupOf(home + "/saved.docx", 4);
        test::writeFile(home + "/saved.docx", "saved since");
        const QString sums = backupOf(home + "/sums.xlsx", 4);
        const QString unknown = ZBackupCenterHelper::backupPath() + "/unknown.0123456789ABCDEF0123456789ABCDEF."
                                + QDateTime::currentDateTime().toString("yyyyMMddHHmmss") + ".docx";
        test::writeFile(unknown, "whose?");

        const QString ardo = ZBackupRecord::pathOf("ardo");
        const QByteArray damaged = "<recover><files><file id='~/listed.docx' backup='" + listed.toUtf8()
                                   + "'/><file id='~/gone.docx' backup='/nowhere/gone.9.docx'/><file id='~/cu";
        test::writeFile(ardo, damaged);
        const QString calq = ZBackupRecord::pathOf("calq");
        test::writeFile(calq, "<r><files><file id='~/Sums.xlsx' backup='" + sums.toUtf8() + "'/></files></r>");
        const ZBackupRecord::Entries calqBefore = ZBackupRecord::read(calq).entries;

        ZDrovBackupManager manager;
        manager.load();
        QCOMPARE(test::setAside(ardo).size(), 1);
        QCOMPARE(test::readFile(test::setAside(ardo).first()), damaged);
        const ZBackupRecord::Reading mended = ZBackupRecord::read(ardo);
        QVERIFY(!mended.isDamaged());
        const ZBackupRecord::Entries expected{{home + "/listed.docx", listed},
                                              {home + "/gone.docx", "/nowhere/gone.9.docx"},
                                              {home + "/cut.docx", cut},
                                              {"Document3", untitled},
                                              {home + "/older.docx", newer}};
        QCOMPARE(mended.entries.keys(), expected.keys());
        QCOMPARE(mended.entries, expected);
        // It names the user's documents.
        QCOMPARE(QFileInfo(ardo).permissions(),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
        for (const QString &document : expected.keys())
            QVERIFY2(manager.isInDirtyList(document), qPrintable(document));
        QVERIFY(manager.isInDirtyList(home + "/Sums.xlsx"));
        QVERIFY(!manager.isInDirtyList(home + "/saved.docx") && QFile::exists(saved));
        QCOMPARE(ZBackupRecord::read(calq).entries, calqBefore);
        QVERIFY(test::setAside(calq).isEmpty());

        // The next start finds a sound list.
        ZDrovBackupManager next;
        next.load();
        QCOMPARE(test::setAside(ardo).size(), 1);
        QVERIFY(next.isInDirtyList(home + "/cut.docx"));
        next.updateDirtyList(home + "//cut.docx", false);
        QVERIFY(!next.isInDirtyList(home + "/cut.docx"));
    }

    // The documents whose backups a running shell owns are that shell's unsaved documents, not a crash's: a second
    // shell leaves them out, and leaves their entries to their owner. The backups of ended runs, and those that name no
    // run, are recovered, and become this run's, so that a shell started after it leaves them alone too. One whose
    // backup has gone holds nothing to bring back, and is nobody's to claim: a claim on it would keep the backups of
    // other shells' document processes off the list.
    void recoversOnlyTheBackupsOfEndedRuns()
    {
        test::OtherRun shell;
        QVERIFY(shell.started());
        QProcess ended;
        ended.start("true", QStringList());
        QVERIFY(ended.waitForFinished());
        const QString home = QDir::homePath();
        const ZBackupRecord::Owner running = ZBackupRecord::Owner::process(shell.pid());
        const ZBackupRecord::Entries entries{{home + "/b.docx", backupOf(home + "/b.docx", 1)},
                                             {home + "/crashed.docx", backupOf(home + "/crashed.docx", 1)},
                                             {home + "/old.docx", backupOf(home + "/old.docx", 1)},
                                             {home + "/gone.docx", home + "/nowhere/gone.1.docx"},
                                             {home + "/given up.docx", home + "/nowhere/given up.1.docx"}};
        const QString ardo = ZBackupRecord::pathOf("ardo");
        const ZBackupRecord::Owner self = ZBackupRecord::Owner::process(QCoreApplication::applicationPid());
        QVERIFY(ZBackupRecord::store(ardo, entries,
                                     {{home + "/b.docx", running},
                                      {home + "/crashed.docx", {ended.processId(), "true"}},
                                      {home + "/gone.docx", {ended.processId(), "true"}},
                                      {home + "/given up.docx", self}}));

        ZDrovBackupManager manager;
        manager.load();
        QVERIFY(!manager.isInDirtyList(home + "/b.docx"));
        QVERIFY(manager.isInDirtyList(home + "/crashed.docx"));
        QVERIFY(manager.isInDirtyList(home + "/old.docx"));
        const ZBackupRecord::Reading after = ZBackupRecord::read(ardo);
        QCOMPARE(after.entries, entries);
        QCOMPARE(after.owners,
                 (ZBackupRecord::Owners{
                     {home + "/b.docx", running}, {home + "/crashed.docx", self}, {home + "/old.docx", self}}));
        for (const QString &document : {"b.docx", "crashed.docx", "old.docx"})
            QVERIFY(QFile::exists(entries.value(home + '/' + document)));
        // The page of a document whose process ended names only a backup that a reload here brings back.
        const qint64 pid = QCoreApplication::applicationPid();
        QVERIFY(recordedBackupOf("ardo", home + "/b.docx", pid).isEmpty());
        QCOMPARE(recordedBackupOf("ardo", home + "/b.docx"), entries.value(home + "/b.docx"));
        QCOMPARE(recordedBackupOf("ardo", home + "/crashed.docx", pid), entries.value(home + "/crashed.docx"));

        // Once its shell has ended, its backup is a crash's too.
        QVERIFY(shell.end());
        QCOMPARE(recordedBackupOf("ardo", home + "/b.docx", pid), entries.value(home + "/b.docx"));
        ZDrovBackupManager next;
        next.load();
        QVERIFY(next.isInDirtyList(home + "/b.docx"));
    }

    // A run that ends while a backup of its own holds changes that nobody has saved or given up, and that its document
    // processes have written since its start, stays on the running tag, so that the next start brings them back. A
    // backup that it took over from an ended run at its start and that has stayed as it was does not: a start after
    // a crash has offered it, and one that could not bring it back would make every start one after a crash. One that
    // it took over from a crash that it then left to the next shell goes back to the crash, and still leaves the run on
    // the tag while no shell has taken it up: a start that took the crash up meanwhile may have done so without it.
    // Nor does a running shell's backup, or one whose file has gone. A backup that went with the folder that the user
    // chose since counts as one on disk, where the list still names the old folder.
    void aRunEndingWithUnsavedBackupsOfItsOwnLeavesThemToTheNextStart_data()
    {
        QTest::addColumn<bool>("ownerRuns");
        QTest::addColumn<bool>("fileThere");
        QTest::addColumn<bool>("writtenSince");
        QTest::addColumn<bool>("crashLeft");
        QTest::addColumn<bool>("left");
        QTest::addColumn<bool>("moved");
        QTest::newRow("taken over from an ended run, written since") << false << true << true << false << true << false;
        QTest::newRow("taken over from an ended run, as it was") << false << true << false << false << false << false;
        QTest::newRow("taken over from a crash left to the next shell")
            << false << true << false << true << true << false;
        QTest::newRow("moved with the folder, written since") << false << true << true << false << true << true;
        QTest::newRow("moved with the folder, of a crash left to the next shell")
            << false << true << false << true << true << true;
        QTest::newRow("a running shell's") << true << true << true << false << false << false;
        QTest::newRow("its file gone") << false << false << false << false << false << false;
    }

    void aRunEndingWithUnsavedBackupsOfItsOwnLeavesThemToTheNextStart()
    {
        QFETCH(bool, ownerRuns);
        QFETCH(bool, fileThere);
        QFETCH(bool, writtenSince);
        QFETCH(bool, crashLeft);
        QFETCH(bool, left);
        QFETCH(bool, moved);
        test::OtherRun shell;
        QVERIFY(shell.started());
        const QString document = QDir::homePath() + "/b.docx";
        const QString backup = backupOf(document, 1);
        if (!fileThere)
            QVERIFY(QFile::remove(backup));
        // The backups went with the folder that the user chose since, and the list still names the old one.
        const QString listed = moved ? QDir::homePath() + "/old backups/" + QFileInfo(backup).fileName() : backup;
        const ZBackupRecord::Owner owner =
            ownerRuns ? ZBackupRecord::Owner::process(shell.pid()) : ZBackupRecord::Owner{1, "ardo"};
        QVERIFY(ZBackupRecord::store(ZBackupRecord::pathOf("ardo"), {{document, listed}}, {{document, owner}}));
        ZDrovSettings().setValue(TagKey, crashLeft ? "-1" : "0");
        {
            ZDrovBackupManager manager;
            QCOMPARE(manager.hasCrash(), crashLeft);
            manager.load();
            manager.setAppRunningTag();
            if (crashLeft) {
                manager.leaveCrashToNextShell();
                QVERIFY(!ZBackupRecord::read(ZBackupRecord::pathOf("ardo")).owners.contains(document));
                // Taken up by a start while this run lives.
                ZDrovSettings().setValue(TagKey, QString::number(QCoreApplication::applicationPid()));
            }
            if (writtenSince)
                test::writeFile(backup, "unsaved again");
        }
        const QStringList tag = ZDrovSettings().value(TagKey).toString().split(',');
        QCOMPARE(tag.contains(QString::number(QCoreApplication::applicationPid())), left);
        QVERIFY(!tag.contains("-1"));
        QCOMPARE(ZDrovBackupManager().hasCrash(), left);
    }

    // A list that cannot be read at all stays as it is, whatever is in its place, is named as such, and holds up
    // nothing: the start goes on at once and the other lists are read.
    void aListThatCannotBeReadIsLeftAndNamed_data()
    {
        QTest::addColumn<QString>("obstacle");
        QTest::addColumn<QString>("why");
        QTest::newRow("pipe") << "pipe"
                              << "a pipe is in its place";
        QTest::newRow("folder") << "folder"
                                << "a folder is in its place";
        QTest::newRow("link to nowhere") << "link"
                                         << "it is a link to /nowhere/rcvr.ini, which is not there";
        QTest::newRow("mode 000") << "mode"
                                  << "Permission denied";
    }
    void aListThatCannotBeReadIsLeftAndNamed()
    {
        QFETCH(QString, obstacle);
        QFETCH(QString, why);
        const QString ardo = ZBackupRecord::pathOf("ardo");
        QVERIFY(QDir().mkpath(QFileInfo(ardo).path()));
        const test::FileModesHeld modesHeld;
        if (obstacle == "pipe")
            QCOMPARE(::mkfifo(QFile::encodeName(ardo).constData(), 0600), 0);
        else if (obstacle == "folder")
            QVERIFY(QDir().mkpath(ardo + "/held"));
        else if (obstacle == "link")
            QVERIFY(QFile::link("/nowhere/rcvr.ini", ardo));
        else {
            test::writeFile(ardo, "<r><files><file id='~/a.docx' backup='/b/a.1.docx'/></files></r>");
            QVERIFY(QFile::setPermissions(ardo, {}));
            if (QFile(ardo).open(QIODevice::ReadOnly))
                QSKIP("the test may read what a mode closes");
        }
        backupOf(QDir::homePath() + "/a.docx", 1);
        test::writeFile(ZBackupRecord::pathOf("slyd"), "<r><files><file id='~/Talk.pptx'/></files></r>");
        QList<os::DamagedFile> told;
        os::setDamagedFileListener([&told](const os::DamagedFile &file) { told << file; });
        const auto stopListening = qScopeGuard([] { os::setDamagedFileListener({}); });
        // Those heard of before are told first.
        const int earlier = told.size();
        const QFileInfo before(ardo);

        ZDrovBackupManager manager;
        manager.load();
        QVERIFY(manager.isInDirtyList(QDir::homePath() + "/Talk.pptx"));
        QVERIFY(!manager.isInDirtyList(QDir::homePath() + "/a.docx"));
        QVERIFY(test::setAside(ardo).isEmpty());
        const QFileInfo after(ardo);
        QCOMPARE(after.isSymLink(), before.isSymLink());
        QCOMPARE(after.isDir(), before.isDir());
        QCOMPARE(after.size(), before.size());
        QCOMPARE(after.lastModified(), before.lastModified());
        QCOMPARE(told.size(), earlier + 1);
        QCOMPARE(told.last().path, ardo);
        QCOMPARE(told.last().what, ZBackupRecord::What);
        QCOMPARE(told.last().unreadable, why);
        QVERIFY(told.last().keptAs.isEmpty());
    }

    void readsTheFilesOfTheFirstListBelowTheRoot_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QStringList>("ids"); // "none" for a record that cannot be used
        QTest::newRow("entries") << QByteArray("<?xml version='1.0'?><r><files><file id='a'/><file id='b' x='1'/>"
                                               "</files></r>")
                                 << QStringList{"a", "b"};
        QTest::newRow("first list only, direct entries only")
            << QByteArray("<r><other><file id='x'/></other><files><file id='a'><file id='y'/></file><g><file "
                          "id='z'/></g></files><files><file id='w'/></files><k><files><file id='v'/></files></k></r>")
            << QStringList{"a"};
        QTest::newRow("no list") << QByteArray("<r><file id='a'/></r>") << QStringList{};
        QTest::newRow("entity") << QByteArray("<r><files><file id='a&amp;b'/></files></r>") << QStringList{"a&b"};
        QTest::newRow("not closed") << QByteArray("<r><files><file id='a'/>") << QStringList{"none"};
        QTest::newRow("fault after the list")
            << QByteArray("<r><files><file id='a'/></files><x></r>") << QStringList{"none"};
        QTest::newRow("empty") << QByteArray() << QStringList{"none"};
    }

    void readsTheFilesOfTheFirstListBelowTheRoot()
    {
        QFETCH(QByteArray, record);
        QFETCH(QStringList, ids);
        const QString path = ZBackupCenterHelper::defaultBackupPath() + "/record.bk";
        test::writeFile(path, record);
        QStringList seen{"none"};
        if (const auto entries = readBackupRecordList(path, "files")) {
            seen.clear();
            for (const QXmlStreamAttributes &entry : *entries)
                seen << entry.value(QLatin1String("id")).toString();
        }
        QCOMPARE(seen, ids);
        QVERIFY(!readBackupRecordList(path + ".gone", "files"));
        // Nothing is read from a pipe, nor waited for.
        QCOMPARE(::mkfifo(QFile::encodeName(path + ".pipe").constData(), 0600), 0);
        QVERIFY(!readBackupRecordList(path + ".pipe", "files"));
        QFile::remove(path + ".pipe");
    }

    void keepsTwoRecentBackupsPerDocument_data()
    {
        QTest::addColumn<QString>("keepDays");
        QTest::addColumn<QString>("folder");
        for (const char *days : {"90", "0", "-3", "never"})
            QTest::newRow(days) << days << "my.backups";
        // A backup is one by its own name, whatever the folder is called.
        QTest::newRow("folder without a dot") << "90"
                                              << "backups";
    }

    void keepsTwoRecentBackupsPerDocument()
    {
        QFETCH(QString, keepDays);
        QFETCH(QString, folder);
        zrt::ZCommonSettings().setValue("Backup/AutoRecoverFilePath", os::dataDir() + '/' + folder);
        QDir(ZBackupCenterHelper::backupPath()).removeRecursively();
        zrt::ZCommonSettings().setValue("backup/BackupKeepCacheDays", keepDays);
        // A new document's name, as a file's without a suffix, gives a backup without one.
        const QStringList kept{writeBackup("/d/a.docx", 1), writeBackup("/d/a.docx", 2), writeBackup("/d/b.pdf", 80),
                               writeBackup("Document1", 1)};
        const QStringList deleted{writeBackup("/d/a.docx", 3),         writeBackup("/d/b.pdf", 100),
                                  writeBackup("/d/.hidden.docx", 100), writeBackup("Document1", 100),
                                  writeBackup("/d/notes", 100),        writeBackup("/d/notes", 99)};
        // A link in the place of a note may lead to a file of the user's.
        const QString linked = writeBackup("/d/e.docx", 100);
        const QString essay = os::dataDir() + "/essay.txt";
        test::writeFile(essay, "my essay");
        QVERIFY(QFile::remove(ZBackupCenterHelper::baseNotePath(linked)));
        QVERIFY(QFile::link(essay, ZBackupCenterHelper::baseNotePath(linked)));
        ZDrovBackupManager manager;
        manager.checkClearBackupCache();
        for (const QString &path : kept + deleted + QStringList{linked})
            QCOMPARE(QFile::exists(path), kept.contains(path));
        // The notes go with their backups: that of a document's file once none of its backups is left.
        QStringList notes;
        for (const QString &path : kept)
            notes << QFileInfo(ZBackupCenterHelper::baseNotePath(path)).fileName();
        notes << QFileInfo(ZBackupCenterHelper::baseNotePath(linked)).fileName();
        QCOMPARE(notesInBackupFolder().filter(".base"), namesOf(notes));
        QCOMPARE(notesInBackupFolder().filter(".origin").size(), 3);
        QCOMPARE(test::readFile(essay), QByteArray("my essay"));
        QVERIFY(QFile::remove(ZBackupCenterHelper::baseNotePath(linked)));

        const QString late = writeBackup("/d/.c.pdf", 200);
        manager.checkClearBackupCache();
        QVERIFY(QFile::exists(late));
        QCOMPARE(manager.getBKDirtyInfosSize(), 5u);
        QCOMPARE(manager.getClearBKDirtySize(), 5u);
        QVERIFY(!QFile::exists(late));
        QVERIFY(!QFile::exists(ZBackupCenterHelper::baseNotePath(late)));
        QCOMPARE(notesInBackupFolder().filter(".origin").size(), 3);

        // The list of unsaved documents names these: they are no cache, however old. It names one in the folder that
        // the user had chosen before this one, which the backups went with.
        const QString listed = writeBackup("/d/listed.pdf", 200);
        const QString moved = writeBackup("/d/moved.pdf", 200);
        const QString unlisted = writeBackup("/d/unlisted.pdf", 200);
        QVERIFY(ZBackupRecord::store(
            ZBackupRecord::pathOf("ardo"),
            {{"/d/listed.pdf", listed}, {"/d/moved.pdf", os::dataDir() + "/before/" + QFileInfo(moved).fileName()}}));
        zrt::ZCommonSettings().remove("LastClearBKTime");
        manager.checkClearBackupCache();
        QVERIFY(!QFile::exists(unlisted));
        QCOMPARE(manager.getBKDirtyInfosSize(), 0u);
        QCOMPARE(manager.getClearBKDirtySize(), 0u);
        QVERIFY(QFile::exists(listed));
        QVERIFY(QFile::exists(moved));
    }

    // A list of unsaved documents that cannot be read, or reads only up to a fault, may name any backup, however old:
    // none is cleared, nor offered to the options centre to clear, until it can be read whole, and the clearing is
    // left to the next end.
    void aListThatCannotBeReadWholeKeepsEveryBackup_data()
    {
        QTest::addColumn<QString>("obstacle");
        QTest::newRow("pipe") << "pipe";
        QTest::newRow("folder") << "folder";
        QTest::newRow("cut short") << "cut";
    }
    void aListThatCannotBeReadWholeKeepsEveryBackup()
    {
        QFETCH(QString, obstacle);
        zrt::ZCommonSettings().remove("LastClearBKTime");
        const QString old = writeBackup("/d/old.docx", 200);
        const QString ardo = ZBackupRecord::pathOf("ardo");
        QVERIFY(QDir().mkpath(QFileInfo(ardo).path()));
        if (obstacle == "pipe")
            QCOMPARE(::mkfifo(QFile::encodeName(ardo).constData(), 0600), 0);
        else if (obstacle == "folder")
            QVERIFY(QDir().mkpath(ardo + "/held"));
        else
            test::writeFile(ardo,
                            "<recover><files><file id='/d/old.docx' backup='" + old.toUtf8() + "'/><file id='/d/c");
        ZDrovBackupManager manager;
        manager.checkClearBackupCache();
        QVERIFY(QFile::exists(old));
        QCOMPARE(manager.getBKDirtyInfosSize(), 0u);
        // The clearing that the options centre asked for removed nothing: it is not recorded, and says why.
        QString heldBack;
        QCOMPARE(manager.getClearBKDirtySize(&heldBack), 0u);
        QVERIFY(heldBack.contains(ardo));
        QVERIFY(!zrt::ZCommonSettings().contains("LastClearBKTime"));
        QVERIFY(QFile::exists(old));

        manager.checkClearBackupCache();
        QVERIFY(QFile::exists(old));
        QVERIFY(QFileInfo(ardo).isDir() ? QDir(ardo).removeRecursively() : QFile::remove(ardo));
        manager.checkClearBackupCache();
        QVERIFY(!QFile::exists(old));
    }

    // A list that cannot be read by the time the options centre clears what it collected may name any of those
    // backups: none is removed, and the clearing is not recorded as done.
    void aListUnreadableSinceTheBackupsWereCollectedKeepsThem()
    {
        zrt::ZCommonSettings().remove("LastClearBKTime");
        const QString old = writeBackup("/d/old.pdf", 200);
        const QString ardo = ZBackupRecord::pathOf("ardo");
        ZDrovBackupManager manager;
        QCOMPARE(manager.getBKDirtyInfosSize(), 5u);
        QVERIFY(QDir().mkpath(QFileInfo(ardo).path()));
        QCOMPARE(::mkfifo(QFile::encodeName(ardo).constData(), 0600), 0);
        const auto removeList = qScopeGuard([&] { QFile::remove(ardo); });
        QString heldBack;
        QCOMPARE(manager.getClearBKDirtySize(&heldBack), 0u);
        QVERIFY(!heldBack.isEmpty());
        QVERIFY(QFile::exists(old));
        QVERIFY(!zrt::ZCommonSettings().contains("LastClearBKTime"));

        QVERIFY(QFile::remove(ardo));
        QCOMPARE(manager.getClearBKDirtySize(&heldBack), 5u);
        QVERIFY(!QFile::exists(old));
        QVERIFY(zrt::ZCommonSettings().contains("LastClearBKTime"));
    }

    // Each removal must not look through the whole folder again: a clearing of thousands of backups would otherwise
    // hold the shell up for many seconds.
    void clearsThousandsOfBackupsAtOnce_data()
    {
        QTest::addColumn<bool>("onRequest");
        QTest::newRow("at the end") << false;
        QTest::newRow("on request") << true;
    }

    void clearsThousandsOfBackupsAtOnce()
    {
        QFETCH(bool, onRequest);
        constexpr int Documents = 1000;
        constexpr int BackupsEach = 3;
        QStringList backups;
        for (int document = 0; document < Documents; ++document) {
            for (int age = 0; age < BackupsEach; ++age)
                backups << writeBackup(QStringLiteral("/d/report%1.ardo").arg(document), 100 + age);
        }
        // One document that keeps a recent backup keeps the note of its path.
        const QString recent = writeBackup("/d/report0.ardo", 1);
        ZDrovBackupManager manager;
        // The processor's time, not the clock's: a loaded machine stretches the one but not the other.
        const qint64 began = processorMs();
        if (onRequest) {
            QCOMPARE(manager.getBKDirtyInfosSize(), quint64(5 * backups.size()));
            QCOMPARE(manager.getClearBKDirtySize(), quint64(5 * backups.size()));
        } else {
            manager.checkClearBackupCache();
        }
        const qint64 took = processorMs() - began;
        qInfo("%d backups cleared in %lld ms of the processor", int(backups.size()), took);
        QVERIFY2(took < 3000, qPrintable(QString("%1 ms").arg(took)));
        QVERIFY(std::none_of(backups.begin(), backups.end(), [](const QString &path) { return QFile::exists(path); }));
        QVERIFY(QFile::exists(recent));
        QCOMPARE(notesInBackupFolder().filter(".origin").size(), 1);
        QCOMPARE(ZBackupCenterHelper::getPdfOriginalFilePath(recent), QStringLiteral("/d/report0.ardo"));
        QCOMPARE(notesInBackupFolder().filter(".base").size(), 1);
    }

    // A document process that writes a new backup while the clearing takes the old ones has noted its document's path
    // first: the note stays with the new backup.
    void aBackupWrittenDuringTheClearingKeepsItsNote()
    {
        const QString old = writeBackup("/d/a.ardo", 100);
        const QString gone = writeBackup("/d/b.ardo", 100);
        QString written;
        ZBackupCenterHelper::setBeforeOriginForgotten([&] {
            if (written.isEmpty())
                written = writeBackup("/d/a.ardo", 0);
        });
        const auto restore = qScopeGuard([] { ZBackupCenterHelper::setBeforeOriginForgotten({}); });
        ZDrovBackupManager manager;
        manager.checkClearBackupCache();
        QVERIFY(!QFile::exists(old) && !QFile::exists(gone) && QFile::exists(written));
        QCOMPARE(ZBackupCenterHelper::getPdfOriginalFilePath(written), QStringLiteral("/d/a.ardo"));
        QVERIFY(ZBackupCenterHelper::getPdfOriginalFilePath(gone).isEmpty());
    }

    void convertsFolderHistoryAndFindsNothingToMove()
    {
        test::setSwitches({{"MoveBackupFiles", true}});
        zrt::ZCommonSettings settings;
        settings.setValue("Backup/OldAutoRecoverFilePath", "junk,/gone/a,b,/gone/c");
        ZDrovBackupManager manager;
        QVERIFY(manager.moveBackupFiles([] { QFAIL("There is nothing to show"); }));
        QCOMPARE(settings.value("Backup/AutoRecoverFilePathHis").toStringList(), QStringList({"/gone/a,b", "/gone/c"}));
        QVERIFY(manager.hasOldAutoRecoverPath());
        QCOMPARE(readMoveBackupInfo().flag, MoveBackupInfo::Done);
    }

    void resumesAMoveThatWasStartedUnderItsOwnId()
    {
        // Only a program of this name counts as a mover.
        QCoreApplication::setApplicationName(QFileInfo(os::executablePath()).fileName());
        test::setSwitches({{"MoveBackupFiles", true}});
        writeMoveBackupInfo({MoveBackupInfo::Started, QString::number(QCoreApplication::applicationPid())});
        ZDrovBackupManager manager;
        QVERIFY(!manager.isMovingBackupFils());
        QVERIFY(manager.moveBackupFiles(nullptr));
        QCOMPARE(readMoveBackupInfo().flag, MoveBackupInfo::Done);
    }
};

DROV_TEST_MAIN(BackupManagerTest)
#include "tst_backupmanager.moc"
