/*
 * Drives a running shell with pointer and keys and judges it from outside: by its window's
 * geometry, its tabs, its exit code and the pixels on the screen. Each test makes its own run and
 * starts the shell in it, so no test builds on what another left open.
 */
#include "os/x11/windows.h"
#include "support/desktop.h"
#include "support/shell/suiterun.h"
#include "support/testmain.h"

class TestShellWindow : public QObject
{
    Q_OBJECT

private slots:
    void firstStartShowsTheStartPageAndClosesCleanly()
    {
        test::SuiteRun run;
        QProcess *shell = run.start();
        QVERIFY(shell);
        QVERIFY(run.await("ZStartPage") && run.await("ZDrovHeaderBar"));
        QCOMPARE(run.findAll("ZDrovMainWindow").size(), 1);
        QCOMPARE(run.findAll("ZDrovTab").size(), 1);
        QVERIFY(!run.find("QDialog"));
        run.savePicture("start-page");

        QVERIFY(run.click("ZDrovCloseButton"));
        QCOMPARE(run.awaitExit(*shell), 0);
        E2E_VERIFY(run.processes().isEmpty());
        // Read last, once no process of the run is left, so that output written while closing
        // counts too.
        QCOMPARE(run.errorOutput(), QString());
    }

    void windowMovesResizesMaximisesAndKeepsItsSize()
    {
        test::SuiteRun run;
        QProcess *shell = run.start();
        QVERIFY(shell);
        const quint32 window = run.await("ZDrovMainWindow").window();
        const QRect first = os::windowGeometry(window);

        const QPoint caption = run.await("ZDrovHeaderBar").rect.center();
        // Left and down, so both coordinates must change; the check asks for the direction, not
        // for exactly 120 and 16 pixels.
        test::drag(caption, caption + QPoint(-120, 16));
        E2E_VERIFY(os::windowGeometry(window).x() < first.x() && os::windowGeometry(window).y() > first.y());

        const QPoint corner = os::windowGeometry(window).topLeft();
        test::drag(corner, corner + QPoint(150, 90));
        E2E_VERIFY(os::windowGeometry(window).width() < first.width()
                   && os::windowGeometry(window).height() < first.height());
        // Taken only after the shrinking was seen, as restoring and each restart are measured
        // against it.
        const QSize resized = run.await("ZDrovMainWindow").rect.size();

        QVERIFY(run.click("ZDrovRestoreMaxButton"));
        E2E_COMPARE(os::windowGeometry(window), qApp->primaryScreen()->availableGeometry());
        QVERIFY(run.click("ZDrovRestoreMaxButton"));
        E2E_COMPARE(os::windowGeometry(window).size(), resized);

        // Three rounds, since a size that drifts slightly at each start adds up.
        for (int restart = 0; restart < 3; ++restart) {
            QVERIFY(run.click("ZDrovCloseButton"));
            QCOMPARE(run.awaitExit(*shell), 0);
            shell = run.start();
            QVERIFY(shell);
            QCOMPARE(run.await("ZDrovMainWindow").rect.size(), resized);
        }

        // Looked up anew: the restarts ended the shell that owned the earlier window. It must be
        // active first, or the check after minimising would prove nothing.
        const auto shown = run.find("ZDrovMainWindow").window();
        E2E_COMPARE(os::activeWindow(), shown);
        QVERIFY(run.click("ZDrovMinButton"));
        E2E_VERIFY(os::activeWindow() != shown);
    }

    void tabThatRefusesKeepsItsWindow()
    {
        test::SuiteRun run({"stubbornpage"});
        QProcess *shell = run.start();
        QVERIFY(shell && run.await("ZStartPage"));
        test::pressKeys("ctrl+n");
        E2E_COMPARE(run.tabs(), QStringList{"Stubborn"});
        const QRect area = run.await("StubbornPage").rect;
        const QImage before = test::grabScreen(area);

        QVERIFY(run.click("ZDrovCloseButton"));
        // The changed title shows that the page was asked, and the tab is still there.
        E2E_COMPARE(run.tabs(), QStringList{"Refused"});
        QVERIFY(run.click("ZDrovTab"));
        QVERIFY(run.await("ZStartPage"));
        E2E_VERIFY(test::grabScreen(area) != before);

        QVERIFY(run.click("ZDrovCloseButton"));
        QCOMPARE(run.awaitExit(*shell), 0);
    }
};

DROV_GUI_TEST_MAIN(TestShellWindow)
#include "tst_shellwindow.moc"
