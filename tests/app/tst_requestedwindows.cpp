/*
 * Checks that a shell window regains the keyboard when something it shows is caused from
 * elsewhere. Each row shows a window, lets another one take the keyboard, then triggers a help
 * request or a sign-in with automatic roaming, and waits for the first window to become active.
 */
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "mainwindow/zdrovmainwindow.h"
#include "resourcemanagement/host/zdrovprocesshost.h"
#include "support/shell/documentclickedelsewhere.h"
#include "support/shell/shellapplication.h"
#include "support/switches.h"
#include "support/testmain.h"

#include <QtTest>

/// Something that a window of the shell shows comes up just after the user clicked a document in another window: the
/// window comes to the front with the keyboard, whichever window manager runs.
class RequestedWindowsTest : public QObject
{
    Q_OBJECT

    ZDrovMainWindow *shownWindow()
    {
        ZDrovMainWindow *window = drovApp->newDrovMainWindow();
        window->setGeometry(50, 50, 800, 600);
        window->showToFront();
        // Null tells the caller that the window never got the keyboard, in which case the row
        // would prove nothing.
        return QTest::qWaitForWindowActive(window, test::Patience) ? window : nullptr;
    }

private slots:
    void initTestCase()
    {
        test::setSwitches({{"AutoRoamingModeNoticeDelayCheck", true}, {"AutoRoamingModeNotice", true}});
    }

    void cleanup()
    {
        // Signed out again, so that the roaming row's login does not stand when another test
        // starts.
        drovApp->cloudService()->setLoginInfo({});
        for (ZDrovMainWindow *window : drovApp->mainWindows()) {
            drovApp->removeMainWindow(window);
            delete window;
        }
    }

    void theWindowComesForward_data()
    {
        QTest::addColumn<QString>("cause");
        QTest::newRow("a document asks for help") << "help";
        QTest::newRow("a sign-in elsewhere, to be told of the automatic roaming") << "roaming";
    }

    void theWindowComesForward()
    {
        QFETCH(QString, cause);
        ZDrovMainWindow *window = shownWindow();
        QVERIFY(window);
        const test::DocumentClickedElsewhere elsewhere;
        // Without this the window might simply have stayed active, and the final check would pass
        // for no reason.
        QVERIFY(elsewhere.holdsKeyboard());

        if (cause == "help") {
            emit drovApp->processHost()->drovRequestHelpInfo("ardo");
        } else {
            ZLumoIpcLoginCache login;
            login.isLogined = true;
            login.userID = "7";
            login.isRoamingEnabled = true;
            login.roamingMode = "auto";
            drovApp->cloudService()->setLoginInfo(login);
        }
        QVERIFY(test::becomesActive(window));
    }
};

DROV_APP_TEST_MAIN(RequestedWindowsTest, test::ShellApplication)
#include "tst_requestedwindows.moc"
