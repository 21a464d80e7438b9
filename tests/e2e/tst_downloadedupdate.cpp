// A version that the updater downloads by itself at a shell's end, which the next start offers to install, and
// starts that find an update installing.

#include "os/namedmutex.h"
#include "os/process.h"
#include "os/registry.h"
#include "os/x11/windows.h"
#include "support/desktop.h"
#include "support/downloadserver.h"
#include "support/eventually.h"
#include "support/files.h"
#include "support/recorded.h"
#include "support/shell/suiterun.h"
#include "support/testmain.h"
#include "updatableinstall.h"
#include "update/helper/installermutexes.h"
#include "zrt/dirs.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

constexpr char PreUpdateKey[] = "Software/Tolvane/Rizoze/6.0/zpacket/usersetting";
constexpr char BusyText[] =
    "The installation or update patches are running now. ARDO Office will exit. Please run ARDO "
    "Office again "
    "after the installation or updating completes.";
constexpr int InstallerHoldMs = 60'000;
constexpr int PollMs = 100;
constexpr char Question[] = "ARDO Office updates have been downloaded. Do you want to install them now?";

QString updateInfo(const QString &name)
{
    return os::Registry(os::Hive::User, test::UpdateInfoKey).value(name).toString();
}

QString shellLog()
{
    return QString::fromUtf8(test::readFile(qEnvironmentVariable("XDG_DATA_HOME") + "/ardooffice/log/ardo.log"));
}

/// A pre-update of the offered version whose setup program is \a package in the download folder, where a copy of
/// zstub waits that holds the setup mutex for a while.
QString offerPreUpdate(const QString &package, const QString &installPath)
{
    os::Registry(os::Hive::User, test::UpdateStatusKey)
        .setValues({{"ardoNewVersion", test::UpdatableInstall::NewVersion}, {"RunningPid", 0}});
    os::Registry(os::Hive::User, test::UpdateInfoKey).setValue("UpdateMode", "manual");
    os::Registry(os::Hive::User, PreUpdateKey)
        .setValues({{"prever", test::UpdatableInstall::NewVersion},
                    {"prepackage", package},
                    {"prepath", QString::fromLatin1(installPath.toUtf8().toBase64())}});
    const QString downloads = zrt::dirs::officeHome() + "/update/down";
    QDir().mkpath(downloads);
    const QString stub = downloads + "/zstub";
    // The stub finds its one library of the build beside itself.
    for (const QString name : {"zstub", "libos.so"}) {
        QFile::remove(downloads + '/' + name);
        QFile::copy(QCoreApplication::applicationDirPath() + '/' + name, downloads + '/' + name);
    }
    const QJsonObject script{{"mutex", InstallerMutex::Setup}, {"holdMs", InstallerHoldMs}, {"exitCode", 0}};
    test::writeFile(stub + ".json", QJsonDocument(script).toJson());
    return stub;
}

} // namespace

class TestDownloadedUpdate : public QObject
{
    Q_OBJECT

    test::UpdatableInstall m_install;

    QList<qint64> shellsOf(const test::SuiteRun &run, const QString &version) const
    {
        return m_install.processesOf(run, version);
    }

    // The visible windows of a process, through the X server.
    static bool showsWindows(qint64 pid)
    {
        return !test::xdotool({"search", "--onlyvisible", "--pid", QString::number(pid)}).trimmed().isEmpty();
    }

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_install.make(&error), qPrintable(error));
    }

    void init() { m_install.resetToOldVersion(); }

    void inAutoModeTheExitDownloadsAndTheNextStartAsksToInstall()
    {
        test::SuiteRun run;
        run.setLauncher(m_install.launcher());
        test::DownloadServer server;
        m_install.offer(run, server, "auto");

        // The first shell's end runs the check, which downloads and installs nothing.
        QProcess *shell = run.start();
        QVERIFY(shell && run.await("ZDrovTabBar2024"));
        QVERIFY(run.click("ZDrovCloseButton"));
        QCOMPARE(test::SuiteRun::awaitExit(*shell), 0);
        BECOMES(updateInfo("HaveNewPatch"), QString("true"));
        QCOMPARE(QFile::symLinkTarget(m_install.root() + "/current"),
                 m_install.versionDir(test::UpdatableInstall::OldVersion));

        // No starts the old version, and the next start asks again.
        QProcess *declined = &run.launch();
        QVERIFY(run.await("QMessageBox", Question));
        QCOMPARE(os::windowTitle(run.find("QMessageBox").window()), "ARDO Office");
        // The question comes before any window of the shell: the picture is of the screen.
        test::savePicture(test::grabScreen({}), "downloaded-update-question");
        test::pressKeys("alt+n");
        QVERIFY(run.await("ZDrovTabBar2024"));
        QVERIFY(run.click("ZDrovCloseButton"));
        QCOMPARE(test::SuiteRun::awaitExit(*declined), 0);
        QCOMPARE(updateInfo("HaveNewPatch"), QString("true"));
        QVERIFY(!QFileInfo::exists(m_install.versionDir(test::UpdatableInstall::NewVersion)));

        // Yes ends this start and the updater installs and starts the new version.
        QProcess *accepted = &run.launch();
        QVERIFY(run.await("QMessageBox", Question));
        test::pressKeys("alt+y");
        QCOMPARE(test::SuiteRun::awaitExit(*accepted), 0);
        E2E_COMPARE(shellsOf(run, test::UpdatableInstall::NewVersion).size(), 1);
        QCOMPARE(QFile::symLinkTarget(m_install.root() + "/current"),
                 m_install.versionDir(test::UpdatableInstall::NewVersion));
        QCOMPARE(test::readFile(m_install.installDir(test::UpdatableInstall::NewVersion) + "/version"),
                 QByteArray(test::UpdatableInstall::NewVersion) + '\n');
        QCOMPARE(updateInfo("HaveNewPatch"), QString("false"));
        QVERIFY(run.await("ZDrovTabBar2024"));
    }

    void restartClosesEveryShellAndStartsOneOfTheNewVersion()
    {
        test::SuiteRun run;
        run.setLauncher(m_install.launcher());
        test::DownloadServer server;
        m_install.offer(run, server, "manual");
        QCOMPARE(m_install.check(), 0);

        // A shell with an unsaved document, and a second one.
        test::writeFile(run.path("a.docx"), "old");
        QProcess *first = run.start({"a.docx"});
        QVERIFY(first && run.awaitEditing("old"));
        run.type("1");
        QVERIFY(run.awaitEditing("1old"));
        QVERIFY(run.await("ZDrovUpgradeBtnPopPanel"));
        const qint64 updated = run.find("ZDrovTabBar2024").pid;
        // The second shell is of the old version too: it started before the update, as a start after it would start
        // the new version.
        QProcess &second = run.launch({"/n"});
        const auto windowedShells = [&] {
            QSet<qint64> pids;
            for (const test::Seen &bar : run.findAll("ZDrovTabBar2024"))
                pids.insert(bar.pid);
            return pids.size();
        };
        E2E_COMPARE(windowedShells(), 2);
        // The first shell's pill, under the second shell's window, shows its panel again.
        const auto clickPill = [&] {
            test::Seen pill;
            for (const test::Seen &each : run.findAll("ZUpgradeBtnOnTabBar2024"))
                pill = each.pid == updated ? each : pill;
            if (!pill)
                return false;
            test::xdotool({"windowactivate", "--sync", QString::number(pill.window())});
            // A panel that is still up comes forward with its window, and a press on the pill would close it.
            const QList<test::Seen> buttons = run.findAll("ZLiteButton");
            if (std::none_of(buttons.begin(), buttons.end(), [&](const test::Seen &button) {
                    return button.pid == updated && button.text == "Update Now";
                }))
                test::click(pill.rect.center());
            return true;
        };
        QVERIFY(run.await("ZUpgradeBtnOnTabBar2024") && clickPill());
        QVERIFY(run.click("ZLiteButton", "Update Now"));
        // The installed page pops by itself.
        QVERIFY(run.await("ZLiteLabel", "New Version Installed"));
        QVERIFY(run.await("ZLiteButton", "Restart"));
        run.savePicture("restart-two-shells");

        // A shell's end runs its version's update check. Here its feed is on the web and answers late, as a check runs
        // late on a machine under load: it is still at work when the shells have ended and the new one has started.
        server.addRoute("/late-feed.json", test::DownloadRoute(200, test::readFile(run.path("feed.json")), {}, -1, 0));
        os::Registry(os::Hive::User, test::UpdateInfoKey)
            .setValue("UpdateFeed", server.url("/late-feed.json").toString());
        QVERIFY(run.click("ZLiteButton", "Restart"));
        QVERIFY(run.await("QDialog"));
        test::pressKeys("alt+d");
        QCOMPARE(test::SuiteRun::awaitExit(*first), 0);
        QCOMPARE(test::SuiteRun::awaitExit(second), 0);
        E2E_COMPARE(shellsOf(run, test::UpdatableInstall::NewVersion).size(), 1);
        // Of the old version only the end checks of its shells run on, waiting for the feed; no shell does.
        const auto describe = [](const QList<qint64> &pids) {
            QStringList described;
            for (const qint64 pid : pids)
                described << QString::number(pid) + ": " + os::processArguments(pid).join(' ');
            return described.join("; ");
        };
        const QList<qint64> old = shellsOf(run, test::UpdatableInstall::OldVersion);
        QList<qint64> oldShells;
        for (const qint64 pid : old) {
            const QString program = QFileInfo(QFile::symLinkTarget(QString("/proc/%1/exe").arg(pid))).fileName();
            if (program != "ardoupdate" && program != "updateself")
                oldShells << pid;
        }
        QVERIFY2(oldShells.isEmpty(), qPrintable(describe(oldShells)));
        EVENTUALLY(server.requests().contains("/late-feed.json"));
        // Once the feed answers they end, and nothing of the old version is left.
        server.release();
        QTRY_VERIFY2_WITH_TIMEOUT(shellsOf(run, test::UpdatableInstall::OldVersion).isEmpty(),
                                  qPrintable(describe(shellsOf(run, test::UpdatableInstall::OldVersion))),
                                  test::Patience);
        // It stays the only one: once it has reported the update, no other launch has come to it.
        E2E_VERIFY(!test::postedEvents("ardoupdate_restart").isEmpty()
                   && test::postedEvents("ardoupdate_restart").last()["version_after"]
                          == test::UpdatableInstall::NewVersion);
        QCOMPARE(test::postedEvents("ardoupdate_restart").last()["update_result"].toString(), QString("1"));
        QVERIFY(run.await("ZDrovTabBar2024"));
        QCOMPARE(run.findAll("ZDrovTabBar2024").size(), 1);
        QCOMPARE(shellsOf(run, test::UpdatableInstall::NewVersion).size(), 1);
    }

    void aStartWhileAnUpdateInstallsExitsShowingNothing()
    {
        test::SuiteRun run;
        run.setLauncher(m_install.launcher());
        os::NamedMutex installing(InstallerMutex::Updater);
        QVERIFY(installing.lock());

        QProcess &shell = run.launch();
        QVERIFY(shell.waitForStarted(test::Patience));
        bool shown = false;
        QElapsedTimer clock;
        clock.start();
        while (!shell.waitForFinished(PollMs) && clock.elapsed() < test::Patience) {
            for (const qint64 pid : run.processes())
                shown = shown || showsWindows(pid);
        }
        QCOMPARE(shell.state(), QProcess::NotRunning);
        QVERIFY(!shown);
        QCOMPARE(shell.exitStatus(), QProcess::NormalExit);
        QCOMPARE(shell.exitCode(), 0);
        QVERIFY(run.processes().isEmpty());
    }

    void aSignedPreUpdateRunsFromRestartAndAStartMeanwhileIsTurnedAway()
    {
        test::SuiteRun run;
        run.setLauncher(m_install.launcher());
        const QString stub = offerPreUpdate("zstub", m_install.root());

        QProcess *shell = run.start();
        QVERIFY(shell && run.await("ZDrovUpgradeBtnPopPanel"));
        QVERIFY(run.await("ZLiteButton", "Restart"));
        run.savePicture("pre-update-offer");
        QVERIFY(run.click("ZLiteButton", "Restart"));
        // Every window closes and the setup program runs once, with its three switches.
        QCOMPARE(test::SuiteRun::awaitExit(*shell), 0);
        BECOMES(test::readFile(stub + ".ran"), QByteArray(R"(["-update","-enablechangeversion","-updateFromManual"])"
                                                          "\n"));

        // While it installs, a start tells so and ends.
        EVENTUALLY(os::NamedMutex::exists(InstallerMutex::Setup));
        QProcess &turnedAway = run.launch();
        QVERIFY(run.await("ZMessageBoxDialog"));
        QVERIFY(run.find("QLabel", BusyText));
        QVERIFY(run.find("QLabel", "ARDO Office"));
        // The start that is turned away has no window of its own but the message.
        test::savePicture(test::grabScreen({}), "pre-update-busy");
        test::pressKeys("Return");
        QCOMPARE(test::SuiteRun::awaitExit(turnedAway), 0);
        QVERIFY(!run.find("ZDrovTabBar2024"));
    }

    void aRefusedPreUpdateWarnsAndRunsTheUpdater_data()
    {
        QTest::addColumn<QString>("package");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("warning");
        QTest::newRow("a parent folder") << "../x"
                                         << ""
                                         << "setupPackage name is refused";
        QTest::newRow("a sub-folder") << "a/b"
                                      << ""
                                      << "setupPackage name is refused";
        QTest::newRow("unsigned") << "zstub"
                                  << "unsigned"
                                  << "checkLocalFileSafe fail";
        QTest::newRow("changed") << "zstub"
                                 << "changed"
                                 << "checkLocalFileSafe fail";
    }

    void aRefusedPreUpdateWarnsAndRunsTheUpdater()
    {
        QFETCH(QString, package);
        QFETCH(QString, change);
        test::SuiteRun run;
        run.setLauncher(m_install.launcher());
        const QString stub = offerPreUpdate(package, m_install.root());
        QByteArray bytes = test::readFile(stub);
        if (change == "unsigned")
            bytes.chop(80);
        else if (change == "changed")
            bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 1);
        test::writeFile(stub, bytes);
        QFile::setPermissions(stub, QFile::permissions(stub) | QFile::ExeUser);

        QProcess *shell = run.start();
        QVERIFY(shell && run.await("ZLiteButton", "Restart"));
        const int runsBefore = test::updaterLog().count("Update Start.");
        QVERIFY(run.click("ZLiteButton", "Restart"));
        QFETCH(QString, warning);
        EVENTUALLY(shellLog().contains(warning));
        EVENTUALLY(test::updaterLog().count("Update Start.") > runsBefore);
        QVERIFY(!QFile::exists(stub + ".ran"));
        QVERIFY(run.find("ZDrovTabBar2024"));
    }
};

DROV_GUI_TEST_MAIN(TestDownloadedUpdate)
#include "tst_downloadedupdate.moc"
