/*
 * Runs one quit that a window refuses and a second that goes through. Objector sits on one window
 * as an event filter, ignores the first close query and has the close handler aborted; the test
 * waits until no handler is left, then posts a new request and enters the event loop, which has to
 * end with 0.
 */
#include "app/boot/applicationevents.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/close/closeevents.h"
#include "pages/close/zdrovclosehandler.h"
#include "support/peer.h"
#include "support/recorded.h"
#include "support/shell/shellapplication.h"
#include "support/testmain.h"

#include <QtTest>

namespace {

/// Answers the close chain for the window that it filters, and refuses the first time.
class Objector : public QObject
{
public:
    bool eventFilter(QObject *window, QEvent *event) override
    {
        // The counter moves only for close queries: the first makes it 1 and is refused, the
        // second makes it 2 and passes on to the window.
        if (event->type() != QueryCloseEvent || ++timesAsked > 1)
            return false;
        event->ignore();
        // The abort waits for the next turn of the loop, so that the handler is not aborted while
        // this event is still being delivered.
        QTimer::singleShot(0, window->findChild<ZDrovCloseHandler *>(QString(), Qt::FindDirectChildrenOnly),
                           &ZDrovCloseHandler::abort);
        return true;
    }

    int timesAsked = 0;
};

} // namespace

class QuitTest : public QObject
{
    Q_OBJECT

private slots:
    void refusedQuitKeepsRunningAndTheNextOneEnds()
    {
        Objector objector;
        const QPointer<ZDrovMainWindow> objecting = drovApp->newDrovMainWindow();
        const QPointer<ZDrovMainWindow> other = drovApp->newDrovMainWindow();
        objecting->installEventFilter(&objector);
        other->show();
        objecting->show();
        QVERIFY(QTest::qWaitForWindowExposed(objecting, test::Patience));

        QCoreApplication::postEvent(qApp, new QEvent(QEvent::Quit));
        QTRY_VERIFY_WITH_TIMEOUT(objector.timesAsked == 1 && drovApp->findChildren<ZDrovCloseHandler *>().isEmpty(),
                                 test::Patience);
        QVERIFY(objecting && objecting->isVisible());
        QVERIFY(drovApp->isAppClosing());
        QCOMPARE(test::logText().count("ZDrovApplication::launchQuitApplication"), 1);
        QVERIFY(!test::logText().contains("ZDrovApplication::doCloseEvent"));

        // A request made before an event loop is entered must not be lost.
        postQuitEvent();
        // Should the request get lost, this ends the loop with 1 instead of letting the test hang.
        QTimer::singleShot(test::Patience, this, [] { QCoreApplication::exit(1); });
        QCOMPARE(drovApp->exec(), 0);
        QCOMPARE(objector.timesAsked, 2);
        QVERIFY(drovApp->mainWindows().isEmpty());
    }
};

DROV_APP_TEST_MAIN(QuitTest, test::QuittingShellApplication)
#include "tst_quit.moc"
