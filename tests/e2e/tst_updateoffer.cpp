// The updater that the installed shell starts at its end: from an updatable installation, against a feed on loopback.

#include "os/registry.h"
#include "support/downloadserver.h"
#include "support/eventually.h"
#include "support/files.h"
#include "support/peer.h"
#include "support/shell/suiterun.h"
#include "support/testmain.h"
#include "updatableinstall.h"

namespace {

/// Starts the shell and closes its window.
bool startAndClose(test::SuiteRun &run)
{
    // The close button can be clicked only once the window is up, hence the wait for the start
    // page. True means that the shell ended with code 0; the updater may still be running then, so
    // callers wait for its log.
    QProcess &shell = run.launch();
    return run.await("ZStartPage") && run.click("ZDrovCloseButton") && run.awaitExit(shell) == 0;
}

} // namespace

// One installation serves all the tests and is set back to the old version before each, because an
// update leaves its "current" link on the new one.
class UpdateOfferTest : public QObject
{
    Q_OBJECT

    test::UpdatableInstall m_install;

private slots:
    void initTestCase()
    {
        // A failure here ends the whole suite, as Qt Test runs no test function after a failed
        // initTestCase().
        QString error;
        QVERIFY2(m_install.make(&error), qPrintable(error));
    }

    void init() { m_install.resetToOldVersion(); }

    void anExitLeavesTheOffer()
    {
        test::SuiteRun run;
        run.setLauncher(m_install.launcher());
        // Only the feed is written and no package beside it, as this test goes no further than the
        // offer.
        test::writeFeed(run.path("feed.json"), test::UpdatableInstall::NewVersion, "ardo.zpkg", 1000);

        QVERIFY(startAndClose(run));
        // The updater's closing line comes first: the status values below are settled only when it
        // has finished.
        EVENTUALLY(test::lastUpdaterRun().endsWith("Update Exit."));
        QCOMPARE(test::updateStatus("ardoNewVersion"), test::UpdatableInstall::NewVersion);
        QCOMPARE(test::updateStatus("RunningPid"), "0");
        QVERIFY(test::lastUpdaterRun().first().contains("from=zalend"));
        QCOMPARE(test::updaterLog().count("Update Start."), 1);
    }

    // The package is the installed tree under the next version's number; the shell that starts after the update runs
    // from it, and the version that ran is as it was.
    void anUpdateStartsTheNextShellFromTheNewVersion()
    {
        test::SuiteRun run;
        test::DownloadServer server;
        m_install.offer(run, server);
        const QString old = m_install.versionDir(test::UpdatableInstall::OldVersion);
        // Taken before the update, to be compared with the same folder afterwards.
        const QStringList before = test::describeTree(old);

        test::Peer updater(m_install.updater(), {"/from=manual", "/source=test"});
        // Installing a whole tree takes longer than a step on screen, so the wait is four times
        // the usual.
        QCOMPARE(updater.awaitExit(test::Patience * 4), 0);
        QCOMPARE(test::updateStatus("ardoUpdateStatus"), "FinishedInstall");
        QCOMPARE(QFile::symLinkTarget(m_install.root() + "/current"),
                 m_install.versionDir(test::UpdatableInstall::NewVersion));
        QCOMPARE(test::describeTree(old), before);

        run.setLauncher(m_install.launcher());
        QProcess &shell = run.launch();
        QVERIFY(run.await("ZStartPage"));
        // Two empty lists would be equal, so the next comparison proves something only if there
        // are processes. It then demands that every one of them runs from the new version.
        QVERIFY(!run.processes().isEmpty());
        QCOMPARE(m_install.processesOf(run, test::UpdatableInstall::NewVersion), run.processes());
        QVERIFY(run.click("ZDrovCloseButton"));
        QCOMPARE(run.awaitExit(shell), 0);
    }

    void withoutAFeedTheUpdaterWritesNothing()
    {
        test::SuiteRun run;
        run.setLauncher(m_install.launcher());
        QVERIFY(startAndClose(run));
        EVENTUALLY(test::lastUpdaterRun().endsWith("Update Exit."));
        QVERIFY(test::lastUpdaterRun().contains("no update feed is set"));
        // Not even an empty group may be left under the status key.
        QVERIFY(!os::Registry(os::Hive::User, test::UpdateStatusKey).hasGroup());
    }
};

DROV_GUI_TEST_MAIN(UpdateOfferTest)
#include "tst_updateoffer.moc"
