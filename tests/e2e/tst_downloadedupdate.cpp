// A version that the updater downloads by itself at a shell's end, which the next start offers to install, and
// starts that find an update installing.

#include "os/namedmutex.h"
#include "os/registry.h"
#include "support/desktop.h"
#include "support/downloadserver.h"
#include "support/eventually.h"
#include "support/files.h"
#include "support/recorded.h"
#include "support/shell/suiterun.h"
#include "support/testmain.h"
#include "updatableinstall.h"
#include "update/helper/installermutexes.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

constexpr char UpdateInfoKey[] = "Software/Tolvane/Rizoze/6.0/Common/updateinfo";
constexpr int PollMs = 100;
constexpr char Question[] = "Ardo Rizoze updates have been downloaded. Do you want to install them now?";

QString updateInfo(const QString &name)
{
    return os::Registry(os::Hive::User, UpdateInfoKey).value(name).toString();
}

} // namespace

class TestDownloadedUpdate : public QObject
{
    Q_OBJECT

    test::UpdatableInstall m_install;

    QList<qint64> shellsOf(const test::SuiteRun &run, const QString &version) const
    {
        QList<qint64> found;
        for (const qint64 pid : run.processes()) {
            if (QFile::symLinkTarget(QString("/proc/%1/exe").arg(pid)).startsWith(m_install.versionDir(version) + '/'))
                found << pid;
        }
        return found;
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
        const QByteArray package = test::readFile(m_install.package());
        server.addRoute("/ardo.zpkg", test::DownloadRoute(200, package));
        const QJsonObject feed{{"version", test::UpdatableInstall::NewVersion},
                               {"package", server.url("/ardo.zpkg").toString()},
                               {"size", double(package.size())}};
        test::writeFile(run.path("feed.json"), QJsonDocument(feed).toJson());
        os::Registry(os::Hive::User, UpdateInfoKey)
            .setValues({{"UpdateFeed", run.path("feed.json")}, {"UpdateMode", "auto"}});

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
        run.savePicture("downloaded-update-question");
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

    void aStartWhileAnUpdateInstallsExitsShowingNothing()
    {
        test::SuiteRun run;
        run.setLauncher(m_install.launcher());
        os::NamedMutex installing(InstallerMutex::Updater);
        QVERIFY(installing.lock());

        QProcess &shell = run.launch();
        QVERIFY(shell.waitForStarted(test::Patience));
        bool shown = false;
        while (!shell.waitForFinished(PollMs)) {
            for (const qint64 pid : run.processes())
                shown = shown || showsWindows(pid);
        }
        QVERIFY(!shown);
        QCOMPARE(shell.exitStatus(), QProcess::NormalExit);
        QCOMPARE(shell.exitCode(), 0);
        QVERIFY(run.processes().isEmpty());
    }
};

DROV_GUI_TEST_MAIN(TestDownloadedUpdate)
#include "tst_downloadedupdate.moc"
