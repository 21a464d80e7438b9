#include "mainwindow/zdrovmainwindow.h"
#include "resourcemanagement/host/zdrovprocesshost.h"
#include "support/shell/documentclickedelsewhere.h"
#include "support/shell/shellapplication.h"
#include "support/testmain.h"

#include <QtTest>

/// A document's process asks the shell for something that a window of the shell shows, just after the user clicked a
/// document in another window: the window comes to the front with the keyboard, whichever window manager runs.
class RequestedWindowsTest : public QObject
{
    Q_OBJECT

    ZDrovMainWindow *shownWindow()
    {
        ZDrovMainWindow *window = drovApp->newDrovMainWindow();
        window->setGeometry(50, 50, 800, 600);
        window->showToFront();
        return QTest::qWaitForWindowActive(window, test::Patience) ? window : nullptr;
    }

private slots:
    void cleanup()
    {
        for (ZDrovMainWindow *window : drovApp->mainWindows()) {
            drovApp->removeMainWindow(window);
            delete window;
        }
    }

    void theWindowOfAHelpRequestComesForward()
    {
        ZDrovMainWindow *window = shownWindow();
        QVERIFY(window);
        const test::DocumentClickedElsewhere elsewhere;
        QVERIFY(elsewhere.holdsKeyboard());

        emit drovApp->processHost()->drovRequestHelpInfo("ardo");
        QVERIFY(test::becomesActive(window));
    }
};

DROV_APP_TEST_MAIN(RequestedWindowsTest, test::ShellApplication)
#include "tst_requestedwindows.moc"
