#include "app/report/tracingsetup.h"
#include "cloudfiles.h"
#include "diagnostics/trace/ztracefiles.h"
#include "dozovov/theme/zliteuiskinutil.h"
#include "os/paths.h"
#include "os/registry.h"
#include "os/userfile.h"
#include "servedcloud.h"
#include "support/crashreports.h"
#include "support/damage.h"
#include "support/desktop.h"
#include "support/downloadserver.h"
#include "support/files.h"
#include "support/remoteconfig.h"
#include "support/shell/suiterun.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "updatableinstall.h"
#include "zrt/dirs.h"
#include "zrt/zbackupcenterhelper.h"
#include "zrt/zcc.h"

#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>

#include <csignal>

#include <sys/stat.h>

// A user's session, a first start with a document typed into and backed up, a crash, the next start that brings the
// text back and its save, with something else in the place of a file or folder that the programs read or write: a
// pipe, a link to nowhere, a link to a file elsewhere, a folder for a file and a file for a folder, and one that its
// mode closes. Nothing hangs or crashes, the file elsewhere is never written, and the typed text comes back unless the
// user was told that it could not be backed up. So too for a cloud document, its copy and the service's records.

namespace {

constexpr char Label[] = "QLabel";
const QString AutoSaveItem = QStringLiteral("Auto-save all documents");
/// The names of backups of two documents, long past the time that backups are kept.
QStringList oldBackupNames()
{
    QStringList names;
    const QDateTime old(QDate(2020, 1, 1), QTime(12, 0));
    for (const char *document : {"/docs/report.ardo", "/docs/letter.ardo"}) {
        for (int backup = 0; backup < 3; ++backup)
            names << ZBackupCenterHelper::encodeBackupFileName(document, old.addSecs(-backup));
    }
    return names;
}

/// The skins of an earlier version, by their places below its skins' folder.
const QStringList SkinFiles{"user_1/ocean/theme.ini", "user_1/ocean/palette.theme", "user_2/dusk/theme.ini"};
const QByteArray Outside = QByteArrayLiteral("not the suite's");

/// What stands in a path's place: for a file a folder, for a folder a file; or what it should be, with a mode that
/// closes it to everyone.
enum class Obstacle { None, Pipe, DanglingLink, OutsideLink, OtherKind, Closed };

} // namespace

Q_DECLARE_METATYPE(Obstacle)

namespace {

/// A path that ends in '/' is a folder's.
void place(Obstacle obstacle, QString path, const QString &outside)
{
    const bool folder = path.endsWith(u'/');
    if (folder)
        path.chop(1);
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    // What is there already, as the account's picture that the service keeps for the shell, makes way for it.
    if (obstacle != Obstacle::None) {
        const QFileInfo there(path);
        QVERIFY(there.isDir() && !there.isSymLink() ? QDir(path).removeRecursively()
                                                    : QFile::remove(path) || !there.exists());
    }
    switch (obstacle) {
    case Obstacle::None:
        break;
    case Obstacle::Pipe:
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        break;
    case Obstacle::DanglingLink:
        QVERIFY(QFile::link("/nowhere/" + QFileInfo(path).fileName(), path));
        break;
    case Obstacle::OutsideLink:
        QVERIFY(QFile::link(outside, path));
        break;
    case Obstacle::OtherKind:
        if (folder)
            test::writeFile(path, Outside);
        else
            QVERIFY(QDir().mkpath(path + "/held"));
        break;
    case Obstacle::Closed:
        if (folder)
            QVERIFY(QDir().mkpath(path));
        else
            test::writeFile(path, Outside);
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0), 0);
        break;
    }
}

/// Groups of paths that one start meets together, each with its name.
using PathGroups = QList<std::pair<const char *, QStringList>>;

/// The table of a session: nothing in the way, then each obstacle in the place of each group's paths.
void obstacleRows(const PathGroups &groups)
{
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<Obstacle>("obstacle");
    QTest::newRow("nothing in the way") << QStringList() << Obstacle::None;
    for (const auto &[name, paths] : groups) {
        QTest::addRow("%s, pipe", name) << paths << Obstacle::Pipe;
        QTest::addRow("%s, link to nowhere", name) << paths << Obstacle::DanglingLink;
        QTest::addRow("%s, link to a file elsewhere", name) << paths << Obstacle::OutsideLink;
        QTest::addRow("%s, other kind", name) << paths << Obstacle::OtherKind;
        // Root's programs pass every mode by, unless they are held to them.
        if (test::programsAreHeldToModes())
            QTest::addRow("%s, closed by its mode", name) << paths << Obstacle::Closed;
    }
}

/// The suite's own data folder, below the test's root.
const QString SuiteData = QStringLiteral("data/ardooffice/tolvane/razizo6/");
/// Stands for the runtime folder at the start of a path.
const QString RuntimeFolder = QStringLiteral("{runtime}/");
/// Where the programs of a session put their temporary files.
const QString TemporariesFolder = QStringLiteral("tmp/");
/// The named objects and sockets that a session makes, by their names in the runtime folder.
QStringList namedObjects;
/// The files that a session leaves in the user's folders, below the test's root.
QStringList keptFiles;

/// A folder's path keeps its '/'.
QString resolved(const test::SuiteRun &run, const QString &path)
{
    const QString folder = path.endsWith(u'/') ? QStringLiteral("/") : QString();
    return path.startsWith(RuntimeFolder) ? os::runtimeDir() + u'/' + path.mid(RuntimeFolder.size())
                                          : run.path("../" + path) + folder;
}

/// Puts the row's obstacle in the place of each of its paths, and gives the file elsewhere that a link may lead to,
/// which nothing may write.
QString obstruct(const test::SuiteRun &run)
{
    QFETCH(QStringList, paths);
    QFETCH(Obstacle, obstacle);
    const QString outside = run.path("../outside");
    test::writeFile(outside, Outside);
    for (const QString &path : paths)
        place(obstacle, resolved(run, path), outside);
    return outside;
}

/// The paths that a session opens, creates, renames or removes, below the test's root, in groups that one start meets
/// together.
PathGroups pathGroups()
{
    QStringList objects;
    for (const QString &name : namedObjects)
        objects << RuntimeFolder + name;
    const QString data = QStringLiteral("data/ardooffice/");
    return {
        {"settings, logs and records",
         {"config/ardooffice/registry.json", "config/ardooffice/registry.json.lock", "config/ardooffice/switches.json",
          data + "log/ardo.log", data + "log/zdocument.log", data + "statistics/events.jsonl",
          SuiteData + "update/log/ardoupdate_" + QDate::currentDate().toString("yyyy_MM_dd") + ".log",
          data + "lantrel/config.json", SuiteData + "data/recentfiles.json", SuiteData + "data/recentfiles.json.lock"}},
        {"backup lists",
         {SuiteData + "backup/rcvr_ardo.ini", SuiteData + "backup/rcvr_calq.ini", SuiteData + "backup/rcvr_slyd.ini",
          SuiteData + "backup/rcvr_pdf.ini"}},
        {"backup folder", {SuiteData + "backup/"}},
        {"work area folder", {data + "workarea/"}},
        {"kept folders",
         {"config/ardooffice/", data + "log/", "cache/ardooffice/pictures/", "cache/ardooffice/runs/",
          SuiteData + "data/waitingrecentfiles/"}},
        {"runtime folder", {"run/ardooffice/"}},
        {"temporaries' folder", {TemporariesFolder}},
        {"named objects", objects},
        {"kept files", keptFiles},
    };
}

} // namespace

class TestObstructedPaths : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::UpdatableInstall> m_install;

private slots:
    // The named objects that a session makes, which the runtime folder holds under names of their own, and the files
    // that it keeps while it runs.
    void initTestCase()
    {
        test::SuiteRun run;
        test::writeFile(run.path("a.docx"), "old");
        QProcess *shell = run.start({"a.docx"});
        QVERIFY(shell && run.awaitEditing("old"));
        run.type("new ");
        QVERIFY(run.awaitEditing("new old"));
        E2E_VERIFY(backedUp("new old"));
        const QDir folder(os::runtimeDir());
        for (const QString &name : folder.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
            // Those named by a process are no one's in the next run.
            if (!name.contains(QString::number(shell->processId())))
                namedObjects << name;
        }
        QVERIFY(!namedObjects.isEmpty());
        // The pictures that a start keeps are written a while after it.
        E2E_VERIFY(!QDir(os::cacheDir() + "/pictures").isEmpty(QDir::Files));
        QStringList named;
        for (const auto &[name, paths] : pathGroups())
            named += paths;
        const QDir root(QDir::cleanPath(run.path("..")));
        for (const char *folder : {"config", "data", "cache"}) {
            for (QDirIterator files(root.filePath(folder + QString("/ardooffice")), QDir::Files,
                                    QDirIterator::Subdirectories);
                 files.hasNext();) {
                const QString path = root.relativeFilePath(files.next());
                if (!named.contains(path) && !path.contains(QString::number(shell->processId())))
                    keptFiles << path;
            }
        }
        QVERIFY(!keptFiles.isEmpty());
        test::pressKeys("ctrl+s");
        E2E_COMPARE(test::readFile(run.path("a.docx")), "new old");
        QVERIFY(run.click("ZDrovCloseButton"));
        QCOMPARE(run.awaitExit(*shell), 0);
    }

    void aSessionGoesOnAroundIt_data() { obstacleRows(pathGroups()); }
    void aSessionGoesOnAroundIt()
    {
        test::SuiteRun run;
        const QString outside = obstruct(run);
        if (QTest::currentTestFailed())
            return;
        const QString temporaries = QDir::cleanPath(resolved(run, TemporariesFolder));
        if (!QFileInfo::exists(temporaries) && !QFileInfo(temporaries).isSymLink())
            QVERIFY(QDir().mkpath(temporaries));
        run.environment().insert("TMPDIR", temporaries);
        test::writeFile(run.path("a.docx"), "old");

        // Typed into, backed up, and the shell killed: the next start brings the text back from its backup, and it is
        // saved.
        QProcess *shell = run.start({"a.docx"});
        QVERIFY2(shell && run.awaitEditing("old"), qPrintable(run.describeScreen()));
        run.type("new ");
        QVERIFY(run.awaitEditing("new old"));
        QVERIFY2(awaitBackup(run, "new old"), qPrintable(run.describeScreen()));
        const bool keptInBackup = backedUp("new old");
        QVERIFY(test::signalProcess(*shell, SIGKILL));
        QCOMPARE(test::SuiteRun::awaitExit(*shell), -1);
        E2E_VERIFY(run.processes().isEmpty());
        shell = run.start();
        QVERIFY2(shell, qPrintable(run.describeScreen()));
        if (keptInBackup) {
            // Its tab comes back, in front unless only the backup knew of it.
            E2E_COMPARE(run.tabs(), QStringList{"a.docx"});
            QVERIFY(run.click("ZDrovTab", "a.docx"));
            QVERIFY2(run.awaitEditing("new old"), qPrintable(run.describeScreen()));
            QVERIFY(save(run, "new old"));
        } else {
            // What could not be backed up is gone, as the user was told; the file as it was may open again.
            E2E_VERIFY(run.find("ZStartPage") || run.find("QPlainTextEdit").text == "old");
        }
        quitUnharmed(run, *shell, outside);
    }

    void aDocumentThatIsNoFileIsRefused_data()
    {
        QTest::addColumn<Obstacle>("obstacle");
        QTest::addColumn<QString>("told");
        QTest::newRow("pipe") << Obstacle::Pipe << "a.docx Not a valid file.";
        QTest::newRow("link to nowhere") << Obstacle::DanglingLink << "a.docx Not a valid file.";
        QTest::newRow("folder") << Obstacle::OtherKind << "a.docx Not a valid file.";
        // A file that the shell lets by and that its document's process cannot read.
        if (test::programsAreHeldToModes())
            QTest::newRow("closed by its mode")
                << Obstacle::Closed << "“a.docx” could not be opened.\nPermission denied";
    }
    // The message goes with the key that answers it: the click on the window's close button that follows at once
    // quits the shell, whichever program asked for the message.
    void aDocumentThatIsNoFileIsRefused()
    {
        QFETCH(Obstacle, obstacle);
        QFETCH(QString, told);
        test::SuiteRun run;
        place(obstacle, run.path("a.docx"), {});
        if (QTest::currentTestFailed())
            return;
        QProcess *shell = run.start({"a.docx"});
        QVERIFY2(shell, qPrintable(run.describeScreen()));
        QVERIFY2(QTest::qWaitFor([&] { return shows(run, told); }, test::Patience), qPrintable(run.describeScreen()));
        test::pressKeys("Return");
        QCOMPARE(run.tabs(), QStringList());
        QVERIFY(run.click("ZDrovCloseButton"));
        QCOMPARE(test::SuiteRun::awaitExit(*shell), 0);
        QCOMPARE(test::crashReports(), QStringList());
    }

    // A cloud document opened from its link, typed into and saved back to the cloud, with something else in the place
    // of the service's records or of the copies that it downloads.
    void aCloudDocumentGoesOnAroundIt_data()
    {
        const QString cloud = QStringLiteral("data/ardooffice/cloud/");
        const QString account = QStringLiteral("data/ardooffice/tolvane/Ardo Cloud Files/userdata/lumo/filecache/.1/");
        obstacleRows({
            {"service records",
             {cloud + "pages.origin", cloud + "pages.ports", cloud + "calls.log",
              "data/ardooffice/log/zcloudservice.log"}},
            // The version that the save stores, of the first file.
            {"the saved version", {cloud + "store/1/v2"}},
            {"downloaded copies", {cloud + "files/"}},
            {"the document's copy", {cloud + "files/1/1/a.docx"}},
            // Named for the account, the first one.
            {"the account's records and picture", {account + "cache.dat", account + "thumbnail_1"}},
            {"the account's folder", {account}},
        });
    }
    void aCloudDocumentGoesOnAroundIt()
    {
        test::SuiteRun run;
        // An account with a picture, which the shell keeps to show on its avatar.
        QImage picture(16, 16, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(run.path("../alice.png"), "PNG"));
        QVERIFY(test::runCloudService({"account", "add", "alice", "--picture", run.path("../alice.png")}, "secret\n"));
        const QString outside = obstruct(run);
        if (QTest::currentTestFailed())
            return;
        const test::OwnProcess service = test::serveCloud(run);
        QVERIFY(service && service->state() == QProcess::Running);
        test::askForForcedLogin();
        QProcess &shell = run.launch();
        test::signInWithLoginForm(run);
        if (QTest::currentTestFailed())
            return;
        const QString link = test::putFile(run, "a.docx", "cloud");
        QVERIFY(!link.isEmpty());
        // The first file of the first account, whose copy the rows name.
        QCOMPARE(test::fileIdOf(link), "1");

        // A copy that cannot be made is refused in the tab, which says why.
        QCOMPARE(run.awaitExit(run.launch({link})), 0);
        const QString refused = QStringLiteral("a.docx cannot be written");
        QVERIFY2(QTest::qWaitFor([&] { return shows(run, refused) || run.find("QPlainTextEdit").text == "cloud"; },
                                 test::Patience),
                 qPrintable(run.describeScreen()));
        if (!shows(run, refused)) {
            QVERIFY2(run.awaitEditing("cloud"), qPrintable(run.describeScreen()));
            run.type("new ");
            QVERIFY(run.awaitEditing("new cloud"));
            test::pressKeys("ctrl+s");
            // A version that the service cannot store is told on the tab's pane.
            QVERIFY2(storedOrToldFailed(run, "new cloud"), qPrintable(run.describeScreen()));
        }
        quitUnharmed(run, shell, outside);
    }

    // The check for updates that a shell's end runs, in the mode that downloads what is on offer, with something else
    // in the place of the files that it downloads or of their folder.
    void anUpdateCheckGoesOnAroundIt_data()
    {
        const QString downloads = SuiteData + "update/down/";
        obstacleRows({
            {"the feed", {downloads + "feed.json", downloads + "feed.json.part"}},
            {"the package", {downloads + "ardo-12.1.0.2.zpkg", downloads + "ardo-12.1.0.2.zpkg.part"}},
            {"the downloads' folder", {downloads}},
        });
    }
    void anUpdateCheckGoesOnAroundIt()
    {
        QFETCH(Obstacle, obstacle);
        test::SuiteRun run;
        const QString outside = obstruct(run);
        if (QTest::currentTestFailed())
            return;
        // An installation that can be updated, made once for the rows that need it.
        if (!m_install) {
            m_install = std::make_unique<test::UpdatableInstall>();
            QString error;
            QVERIFY2(m_install->make(&error), qPrintable(error));
        }
        test::UpdatableInstall &install = *m_install;
        install.resetToOldVersion();
        test::DownloadServer server;
        install.offer(run, server, "auto");

        QProcess check;
        check.start(install.updater(), {"/from:zalend", "/source:zalend"});
        QVERIFY(check.waitForStarted());
        QVERIFY2(QTest::qWaitFor([&] { return check.state() == QProcess::NotRunning; }, test::Patience),
                 "the check waits");
        QCOMPARE(check.exitStatus(), QProcess::NormalExit);
        // Downloaded whole where nothing was in the way.
        if (obstacle == Obstacle::None)
            QCOMPARE(test::readFile(zrt::dirs::officeHome() + "/update/down/ardo-12.1.0.2.zpkg"),
                     test::readFile(install.package()));
        leftUnharmed(outside);
    }

    // A traced run, in which the shell and the document's process write their spans and the files that tell the next
    // run whether and how to trace, with something else in the place of those files or of their folder.
    void aTracedSessionGoesOnAroundIt_data()
    {
        const QString trace = SuiteData + "trace/";
        obstacleRows({
            {"the trace's switches",
             {trace + ".zotel_enabled", trace + ".zotel_mem_threshold", trace + ".zotel_resource_attrs"}},
            {"the spans", {trace + "ardo.jsonl", trace + "drovane.jsonl"}},
            {"the trace folder", {trace}},
        });
    }
    void aTracedSessionGoesOnAroundIt()
    {
        QFETCH(Obstacle, obstacle);
        test::SuiteRun run;
        const QString outside = obstruct(run);
        if (QTest::currentTestFailed())
            return;
        test::setSwitches({{"ZotelTrace", true}});
        test::writeRemoteGroup(TraceConfigGroup, {{"feature_enabled", true}});
        test::writeFile(run.path("a.docx"), "old");
        QProcess *shell = run.start({"a.docx"});
        QVERIFY2(shell && run.awaitEditing("old"), qPrintable(run.describeScreen()));
        QVERIFY(run.click("ZDrovCloseButton"));
        QCOMPARE(test::SuiteRun::awaitExit(*shell), 0);
        if (obstacle == Obstacle::None)
            QVERIFY(!QDir(traceFolder()).entryList({"*.jsonl"}, QDir::Files).isEmpty());
        leftUnharmed(outside);
    }

    // The account's options, which the shell keeps for the account beside the configuration service: the auto-save
    // switch ticked in a document's menu, with something else in the place of the files that keep them or of their
    // folder. The switch either holds or the menu shows it as it was.
    void theAccountsOptionsGoOnAroundThem_data()
    {
        // Named for the account, the first one.
        const QString options = QStringLiteral("cache/ardooffice/znc/1/");
        obstacleRows({
            {"the options", {options + "autosave_global_switch.json", options + "pc_option_center.json"}},
            {"the options' folder", {options}},
        });
    }
    void theAccountsOptionsGoOnAroundThem()
    {
        QFETCH(Obstacle, obstacle);
        test::SuiteRun run({"cloudprobe"});
        test::setSwitches(
            {{"Account", true}, {"AccountSDK", true}, {"AutoSaveGlobalSetting", true}, {"CfgFromZNC", true}});
        zrt::zcc::flushWrite(QStringLiteral("AutoSaveGlobalSettingEnable"), true);
        QVERIFY(test::runCloudService({"account", "add", "alice"}, "secret\n"));
        const QString outside = obstruct(run);
        if (QTest::currentTestFailed())
            return;
        test::writeFile(run.path("a.docx"), "old");
        QProcess *shell = run.start({"a.docx"});
        QVERIFY2(shell && run.awaitEditing("old"), qPrintable(run.describeScreen()));
        QCOMPARE(test::signInFromShell(run, "alice", "secret"), "1");
        QVERIFY(run.click("QAbstractButton", "File") && run.click("MenuItem", AutoSaveItem));
        const QString kept = os::cacheDir() + "/znc/1/autosave_global_switch.json";
        if (obstacle == Obstacle::None)
            E2E_COMPARE(QJsonDocument::fromJson(test::readFile(kept)).object(),
                        QJsonObject({{"switch_state", true}, {"user_has_clicked", true}}));
        QVERIFY(run.click("QAbstractButton", "File"));
        const test::Seen item = run.await("MenuItem", AutoSaveItem);
        test::pressKeys("Escape");
        QVERIFY(item);
        QVERIFY2(item.is("checked") || shows(run, "cannot be kept"), qPrintable(run.describeScreen()));
        quitUnharmed(run, *shell, outside);
    }

    // A start that copies an earlier version's skins into their new place, with something else in the place of the
    // skins that it copies, of their new place or of the copies, which the next start reads. The earlier skins are
    // never written.
    void theSkinsGoOnAroundIt_data()
    {
        const QString earlier = SuiteData + ZLiteuiSkinUtil::getOldSkinsFolderName() + u'/';
        const QString skins = SuiteData + ZLiteuiSkinUtil::getSkinsFolderName() + u'/';
        obstacleRows({
            {"the earlier skins", {earlier + "user_1/ocean/theme.ini", earlier + "user_2/dusk/"}},
            {"the skins' place", {skins}},
            {"the skins' copies", {skins + "user_1/ocean/theme.ini", skins + "user_1/ocean/palette.theme"}},
        });
    }
    void theSkinsGoOnAroundIt()
    {
        QFETCH(Obstacle, obstacle);
        test::SuiteRun run;
        const QString earlier = zrt::dirs::officeHome() + u'/' + ZLiteuiSkinUtil::getOldSkinsFolderName() + u'/';
        for (const QString &file : SkinFiles)
            test::writeFile(earlier + file, file.toUtf8());
        const QString outside = obstruct(run);
        if (QTest::currentTestFailed())
            return;
        // As the earlier version left them, read without waiting at a pipe.
        QMap<QString, QByteArray> kept;
        for (const QString &file : SkinFiles)
            kept.insert(file, os::readUserFile(earlier + file).bytes);
        for (int start = 0; start < 2; ++start) {
            QProcess *shell = run.start();
            QVERIFY2(shell, qPrintable(run.describeScreen()));
            QVERIFY(run.click("ZDrovCloseButton"));
            QCOMPARE(test::SuiteRun::awaitExit(*shell), 0);
        }
        const QString skins = zrt::dirs::officeHome() + u'/' + ZLiteuiSkinUtil::getSkinsFolderName() + u'/';
        for (const QString &file : SkinFiles) {
            QCOMPARE(os::readUserFile(earlier + file).bytes, kept.value(file));
            if (obstacle == Obstacle::None)
                QCOMPARE(test::readFile(skins + file), file.toUtf8());
        }
        leftUnharmed(outside);
    }

    // A shell that crashes, reported by the crash dumper, with something else in the place of the folder of the
    // reports: the dumper ends, and the shell starts again in the crashed one's place.
    void aCrashGoesOnAroundIt_data() { obstacleRows({{"the reports' folder", {"data/ardooffice/crashes/"}}}); }
    void aCrashGoesOnAroundIt()
    {
        QFETCH(Obstacle, obstacle);
        test::SuiteRun run({"faulty"});
        os::Registry(os::Hive::User, os::Registry::productKey("6.0/drovane/Application Settings"))
            .setValue("crashDumperClient", "1");
        const QString outside = obstruct(run);
        if (QTest::currentTestFailed())
            return;
        QProcess *first = run.start();
        QVERIFY(first);
        test::writeFile(run.path(QString("fault-%1").arg(first->processId())), {});
        E2E_COMPARE(run.processes("recover1").size(), 1);
        const qint64 restarted = run.processes("recover1").first();
        E2E_COMPARE(run.find("ZDrovMainWindow").pid, restarted);
        test::SuiteRun::awaitExit(*first);
        QVERIFY(run.click("ZDrovCloseButton"));
        E2E_VERIFY(run.processes().isEmpty());
        if (obstacle == Obstacle::None)
            QCOMPARE(test::crashReports().size(), 1);
        QCOMPARE(test::readFile(outside), Outside);
    }

    // A shell's end that clears the backups kept past their time, with something else in the place of the lists of
    // unsaved documents, of one of the backups or of their folder. A list that cannot be read may name any backup: none
    // goes until it can be read.
    void theClearingGoesOnAroundIt_data()
    {
        const QString backup = SuiteData + "backup/";
        obstacleRows({
            {"the backup lists",
             {backup + "rcvr_ardo.ini", backup + "rcvr_calq.ini", backup + "rcvr_slyd.ini", backup + "rcvr_pdf.ini"}},
            {"an old backup", {backup + oldBackupNames().first()}},
            {"the backup folder", {backup}},
        });
    }
    void theClearingGoesOnAroundIt()
    {
        QFETCH(Obstacle, obstacle);
        test::SuiteRun run;
        const QString outside = obstruct(run);
        if (QTest::currentTestFailed())
            return;
        QStringList backups;
        for (const QString &name : oldBackupNames()) {
            const QString path = ZBackupCenterHelper::defaultBackupPath() + u'/' + name;
            if (QFileInfo(QFileInfo(path).path()).isDir() && !QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) {
                test::writeFile(path, "changes");
                backups << path;
            }
        }
        QProcess *shell = run.start();
        QVERIFY2(shell, qPrintable(run.describeScreen()));
        quitUnharmed(run, *shell, outside);
        const bool cleared = obstacle == Obstacle::None || QString(QTest::currentDataTag()).startsWith("an old backup");
        for (const QString &path : qAsConst(backups))
            QVERIFY2(QFileInfo::exists(path) != cleared, qPrintable(path));
    }

    // The tabs that an account pins, which the shell keeps in a record of the account's for its next start, with
    // something else in the place of the record or of its folder. The tab comes back pinned, or the user is told why
    // it cannot.
    void thePinnedTabsGoOnAroundThem_data()
    {
        // Named for the account, the first one.
        const QString head = SuiteData + "synccfg/1/head/";
        obstacleRows({
            {"the record of pinned tabs", {head + "snapshots.xml"}},
            {"the record's folder", {head}},
            {"the account's folder", {SuiteData + "synccfg/1/"}},
        });
    }
    void thePinnedTabsGoOnAroundThem()
    {
        test::SuiteRun run({"cloudprobe"});
        test::pinnedTabsOn();
        QVERIFY(test::runCloudService({"account", "add", "alice"}, "secret\n"));
        const QString outside = obstruct(run);
        if (QTest::currentTestFailed())
            return;
        test::writeFile(run.path("a.docx"), "old");
        QProcess *shell = run.start({"a.docx"});
        QVERIFY2(shell && run.awaitEditing("old"), qPrintable(run.describeScreen()));
        QCOMPARE(test::signInFromShell(run, "alice", "secret"), "1");
        QVERIFY(run.click("ZDrovTab", "a.docx", Qt::RightButton) && run.click("MenuItem", "Pin Tab"));
        QVERIFY(QTest::qWaitFor([&] { return run.find("ZDrovTab", "a.docx").is("locked"); }, test::Patience));
        quitUnharmed(run, *shell, outside);

        // The lasting login comes back with the next start.
        shell = run.start();
        QVERIFY2(shell, qPrintable(run.describeScreen()));
        QVERIFY2(QTest::qWaitFor([&] { return run.lockedTabs() == QStringList{"a.docx"} || shows(run, "pinned tabs"); },
                                 test::Patience),
                 qPrintable(run.describeScreen()));
        quitUnharmed(run, *shell, outside);
    }

private:
    /// Closes the window, which ends the shell, and sees that the session left what it must: see leftUnharmed().
    static void quitUnharmed(const test::SuiteRun &run, QProcess &shell, const QString &outside)
    {
        QVERIFY(run.click("ZDrovCloseButton"));
        QCOMPARE(test::SuiteRun::awaitExit(shell), 0);
        leftUnharmed(outside);
    }

    /// The file elsewhere that a link in a path's place led to is as it was, and nothing crashed.
    static void leftUnharmed(const QString &outside)
    {
        QCOMPARE(test::readFile(outside), Outside);
        QCOMPARE(test::crashReports(), QStringList());
    }

    /// Waits until the text is backed up, or the user is told that it cannot be.
    static bool awaitBackup(const test::SuiteRun &run, const QByteArray &text)
    {
        return QTest::qWaitFor([&] { return backedUp(text) || shows(run, "Your changes cannot be backed up"); },
                               test::Patience);
    }

    /// Saves the document on screen, which holds \a text, and waits until the file holds it too.
    static bool save(const test::SuiteRun &run, const QByteArray &text)
    {
        test::pressKeys("ctrl+s");
        return QTest::qWaitFor([&] { return test::readFile(run.path("a.docx")) == text; }, test::Patience)
               && QTest::qWaitFor([&] { return !run.find("ZDrovTab", "a.docx").is("subPageDirty"); }, test::Patience);
    }

    /// Whether a label's text holds this.
    static bool shows(const test::SuiteRun &run, const QString &text)
    {
        const QList<test::Seen> labels = run.findAll(Label);
        return std::any_of(labels.begin(), labels.end(),
                           [&](const test::Seen &label) { return label.text.contains(text); });
    }

    /// Waits until the service has stored \a text as the second version of the first file, or the pane of its tab
    /// says that the upload failed.
    static bool storedOrToldFailed(const test::SuiteRun &run, const QByteArray &text)
    {
        const QString second = os::dataDir() + "/cloud/store/1/v2";
        return QTest::qWaitFor(
            [&] {
                // Read without waiting at a pipe in its place.
                if (os::readUserFile(second).bytes == text)
                    return true;
                const test::Seen tab = run.find("ZDrovTab", "a.docx");
                if (!tab)
                    return false;
                test::movePointer(tab.rect.center());
                const QList<test::Seen> lines = run.findAll("ZLiteTipLabel");
                return std::any_of(lines.begin(), lines.end(),
                                   [](const test::Seen &line) { return line.text.startsWith("Upload failed"); });
            },
            test::Patience);
    }

    static bool backedUp(const QByteArray &text)
    {
        const QFileInfoList files = QDir(zrt::dirs::backup()).entryInfoList({"*.docx"}, QDir::Files);
        return std::any_of(files.begin(), files.end(),
                           [&](const QFileInfo &file) { return test::readFile(file.filePath()) == text; });
    }
};

int main(int argc, char **argv)
{
    test::holdProgramsToModes();
    const test::Sandbox sandbox;
    const test::VirtualScreen screen;
    return test::run<TestObstructedPaths, QApplication>(argc, argv);
}
#include "tst_obstructedpaths.moc"
