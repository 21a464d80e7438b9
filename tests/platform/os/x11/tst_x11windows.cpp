#include "peer_window.h"

#include "os/process.h"
#include "os/x11/connection_p.h"
#include "os/x11/embedding.h"
#include "os/x11/keyboardhandover_p.h"
#include "os/x11/pointer.h"
#include "os/x11/windowlock.h"
#include "os/x11/windowmessages.h"
#include "os/x11/windows.h"
#include "support/busypointer.h"
#include "support/desktop.h"
#include "support/eventually.h"
#include "support/peer.h"
#include "support/screencursor.h"
#include "support/testmain.h"

#include <QAbstractNativeEventFilter>
#include <QCursor>
#include <QDialog>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSet>
#include <QThread>
#include <QX11Info>

#include <csignal>
#include <memory>

#include <xcb/xcb.h>

using namespace os;

namespace {

struct WindowPeer : test::Peer
{
    explicit WindowPeer(const QString &role = "client")
        : Peer("peer_window", {role})
    {
    }

    ~WindowPeer() override { goOn(); }

    QString ask(const QString &command)
    {
        sendLine(command);
        return nextLine();
    }

    /// Stops the peer, as a busy program that reads nothing meanwhile, until it goes on; it goes on before it ends.
    bool stop()
    {
        m_stopped = test::signalProcess(*this, SIGSTOP);
        return m_stopped && QTest::qWaitFor([this] { return isProcessSuspended(processId()); }, test::Patience);
    }

    bool goOn() { return !std::exchange(m_stopped, false) || test::signalProcess(*this, SIGCONT); }

    const WindowId window = nextLine().toULongLong();

private:
    bool m_stopped = false;
};

/// Doubles the lParam of what it is sent.
struct Receiver : QWidget
{
    bool nativeEvent(const QByteArray &eventType, void *message, long *result) override
    {
        const WindowMessage *incoming = windowMessage(eventType, message);
        if (incoming) {
            received << incoming->message;
            *result = 2 * incoming->lParam;
        }
        return incoming;
    }

    QList<quint32> received;
};

// Asks for a window to be made active with no time, as a pager or a task bar may: the window manager stamps the
// request with the time of the last event that it has seen.
void askActivationWithoutTime(WindowId window)
{
    constexpr quint32 FromPager = 2;
    x11::askWindowManager(window, "_NET_ACTIVE_WINDOW", {FromPager, XCB_CURRENT_TIME});
}

// Counts the times that a grab of the keyboard has taken it from a window.
struct KeyboardGrabs : QAbstractNativeEventFilter
{
    explicit KeyboardGrabs(WindowId window)
        : window(window)
    {
        qApp->installNativeEventFilter(this);
    }
    ~KeyboardGrabs() override { qApp->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray &eventType, void *message, long *) override
    {
        const xcb_generic_event_t *event = x11::nativeEvent(eventType, message);
        const auto *focus = reinterpret_cast<const xcb_focus_out_event_t *>(event);
        if (event && x11::eventCode(event) == XCB_FOCUS_OUT && focus->event == window
            && focus->mode == XCB_NOTIFY_MODE_GRAB)
            ++taken;
        return false;
    }

    const WindowId window;
    int taken = 0;
};

// Runs a test on a client embedded in its host, whose window is made active, once the client has the keyboard. A
// failed set-up ends the test there.
template <typename Test>
void withTheClientHoldingTheKeyboard(Test test)
{
    WindowPeer host("host");
    WindowPeer client;
    EVENTUALLY(isWindowVisible(host.window));
    QCOMPARE(host.ask("embed " + QString::number(client.window)), "1");
    EVENTUALLY(isWindowVisible(client.window));
    activateWindow(topLevelWindow(host.window));
    EVENTUALLY(sendWindowMessage(client.window, TakeFocus).value == 1 && focusWindow() == client.window);
    test(host, client);
}

// Embeds the client in the host, which awaits it as the recipient of its keys ("unready": it counts it as on its way).
void embedAwaited(WindowPeer &host, WindowPeer &client, const QString &how = {})
{
    EVENTUALLY(isWindowVisible(host.window));
    host.ask(QString("await %1 %2").arg(client.window).arg(how).trimmed());
    QCOMPARE(host.ask("embed " + QString::number(client.window)), "1");
    EVENTUALLY(isWindowVisible(client.window));
}

// As at a first start: the busy host has not read the key "a" when the client takes the keyboard, itself or because it
// is clicked, and "b" is typed into the client. Then the host reads the key, and keeps it for the client, which it
// counts as on its way.
void typeAsTheClientTakesTheKeyboardFromABusyHost(WindowPeer &host, WindowPeer &client, bool clicked)
{
    embedAwaited(host, client, "unready");
    if (QTest::currentTestFailed())
        return;
    const WindowId hostTop = topLevelWindow(host.window);
    EVENTUALLY(focusWindow() != hostTop && isSameOrInside(focusWindow(), hostTop));

    QVERIFY(host.stop());
    test::pressKeys("a");
    if (clicked)
        test::click(windowGeometry(client.window).center());
    else
        QCOMPARE(sendWindowMessage(client.window, TakeFocus).value, 1);
    EVENTUALLY(focusWindow() == client.window);
    test::pressKeys("b");
    QVERIFY(host.goOn());
    QCOMPARE(host.ask("text"), "=");
}

// Shows \a edit and gives it the keyboard.
void showWithTheKeyboard(QLineEdit &edit)
{
    edit.resize(300, 100);
    edit.show();
    EVENTUALLY(isWindowVisible(edit.winId()));
    activateWindow(edit.winId());
    EVENTUALLY(focusWindow() == edit.winId());
}

// Whether another client holds the keyboard: this one could take it then.
bool keyboardIsHeld()
{
    xcb_connection_t *connection = QX11Info::connection();
    const x11::Reply<xcb_grab_keyboard_reply_t> reply(
        xcb_grab_keyboard_reply(connection,
                                xcb_grab_keyboard(connection, false, QX11Info::appRootWindow(), XCB_CURRENT_TIME,
                                                  XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
                                nullptr));
    const bool taken = reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
    if (taken)
        xcb_ungrab_keyboard(connection, XCB_CURRENT_TIME);
    xcb_flush(connection);
    return !taken;
}

} // namespace

class tst_X11Windows : public QObject
{
    Q_OBJECT

private slots:
    // Each reading of the server's time is the time now, though the toolkit has not yet read what the last reading
    // left behind: a change of the focus stamped with an older time would be refused after one made meanwhile
    // elsewhere. The toolkit's own reading takes the first that it finds unread.
    void theServerTimeIsReadAfreshEachTime()
    {
        for (int reading = 0; reading < 3; ++reading) {
            const xcb_timestamp_t before = x11::serverTime();
            QThread::msleep(100);
            const xcb_timestamp_t after = x11::serverTime();
            QVERIFY2(qint32(after - before) >= 100, qPrintable(QString("%1, then %2").arg(before).arg(after)));
        }
    }

    void embeddedWindowFollowsItsHostAndSurvivesIt()
    {
        WindowPeer host("host");
        WindowPeer client;
        EVENTUALLY(isWindowVisible(host.window));
        const WindowId hostTop = topLevelWindow(host.window);
        QCOMPARE(host.ask("embed " + QString::number(client.window)), "1");
        QCOMPARE(parentWindow(client.window), host.window);
        QCOMPARE(topLevelWindow(client.window), hostTop);
        QCOMPARE(windowProcessId(client.window), client.processId());
        EVENTUALLY(isWindowVisible(client.window));
        QCOMPARE(windowGeometry(client.window), windowGeometry(host.window));

        host.ask("resize 640 480");
        EVENTUALLY(windowGeometry(host.window).width() > 600);
        QVERIFY(notifyWindowMessage(client.window, Fit));
        BECOMES(windowGeometry(client.window), windowGeometry(host.window));

        // With the pointer over the client, the keys still go where the focus is.
        test::movePointer(windowGeometry(client.window).center());
        EVENTUALLY(focusWindow() != hostTop && isSameOrInside(focusWindow(), hostTop));
        test::pressKeys("a");
        BECOMES(host.ask("text"), "=a");
        QCOMPARE(sendWindowMessage(client.window, TakeFocus).value, 1);
        test::pressKeys("b");
        BECOMES(client.ask("text"), "=b");
        host.ask("focus");
        test::pressKeys("c");
        BECOMES(host.ask("text"), "=ac");
        test::click(windowGeometry(client.window).center());
        BECOMES(focusWindow(), client.window);
        test::pressKeys("d");
        BECOMES(client.ask("text"), "=bd");
        // The toolkit gives a window up as inactive only after a delay.
        QTest::qWait(500);
        QCOMPARE(host.ask("active"), "1");
        QCOMPARE(activeWindow(), hostTop);

        QLineEdit other;
        other.show();
        activateWindow(other.winId());
        BECOMES(host.ask("active"), "0");
        QCOMPARE(sendWindowMessage(client.window, TakeFocus).value, 0);
        QCOMPARE(focusWindow(), other.winId());

        QVERIFY(reparentWindow(client.window, 0));
        QCOMPARE(parentWindow(client.window), WindowId(0));
        QVERIFY(reparentWindow(client.window, host.window));
        setWindowShown(client.window, true);
        QCOMPARE(captureWindow(client.window).size(), windowGeometry(host.window).size());

        host.killHard();
        EVENTUALLY(!isWindow(hostTop) && !windowsInStackingOrder().contains(hostTop));
        QCOMPARE(sendWindowMessage(client.window, Add, 40, 2).value, 42);
        QVERIFY(!isWindowVisible(client.window));

        WindowPeer nextHost("host");
        QCOMPARE(nextHost.ask("embed " + QString::number(client.window)), "1");
        EVENTUALLY(isWindowVisible(client.window));
        QCOMPARE(client.ask("text"), "=bd");
    }

    // As while a document's process starts: the host holds the keyboard, and the window that the keys belong to comes
    // later, or not at all.
    void keysTypedWhileTheirWindowIsOnItsWayWaitForIt()
    {
        WindowPeer host("host");
        WindowPeer client;
        EVENTUALLY(isWindowVisible(host.window));
        const WindowId hostTop = topLevelWindow(host.window);
        EVENTUALLY(focusWindow() != hostTop && isSameOrInside(focusWindow(), hostTop));
        host.ask("await " + QString::number(client.window));
        test::pressKeys("a");
        test::pressKeys("shift+b");
        QCOMPARE(host.ask("text"), "=");
        QCOMPARE(host.ask("embed " + QString::number(client.window)), "1");
        BECOMES(client.ask("text"), "=aB");
        QCOMPARE(focusWindow(), client.window);
        test::pressKeys("c");
        BECOMES(client.ask("text"), "=aBc");
        QCOMPARE(host.ask("text"), "=");

        WindowPeer abandoned("host");
        EVENTUALLY(isSameOrInside(focusWindow(), topLevelWindow(abandoned.window))
                   && focusWindow() != topLevelWindow(abandoned.window));
        abandoned.ask("await 0");
        test::pressKeys("d");
        QCOMPARE(abandoned.ask("text"), "=");
        // The host holds the keyboard for the key that waits, and lets it go when the typing has paused for a while.
        QVERIFY(keyboardIsHeld());
        EVENTUALLY(!keyboardIsHeld());
        abandoned.ask("giveup");
        BECOMES(abandoned.ask("text"), "=d");
    }

    // As a document does as it shows: the client takes the keyboard itself while the host still holds keys for it, and
    // is typed to before the host counts it as there. The keys reach it in their order all the same.
    void keysTypedAfterHeldOnesComeAfterThemWhereverTheFocusGoes()
    {
        WindowPeer host("host");
        WindowPeer client;
        EVENTUALLY(isWindowVisible(host.window));
        const WindowId hostTop = topLevelWindow(host.window);
        EVENTUALLY(focusWindow() != hostTop && isSameOrInside(focusWindow(), hostTop));
        host.ask("await " + QString::number(client.window) + " unready");
        test::pressKeys("a");
        QCOMPARE(host.ask("embed " + QString::number(client.window)), "1");
        EVENTUALLY(isWindowVisible(client.window));
        QCOMPARE(sendWindowMessage(client.window, TakeFocus).value, 1);
        QCOMPARE(focusWindow(), client.window);
        test::pressKeys("b");
        QCOMPARE(host.ask("text"), "=");
        QCOMPARE(client.ask("text"), "=");

        host.ask("ready");
        BECOMES(client.ask("text"), "=ab");
        test::pressKeys("c");
        BECOMES(client.ask("text"), "=abc");
        QCOMPARE(focusWindow(), client.window);
        QCOMPARE(host.ask("text"), "=");
    }

    // While the host is busy, a key typed into its proxy is still unread there when the client gets the keyboard, and
    // the next key goes straight to the client. The client keeps that one until the host has passed on the first. It
    // takes the keyboard itself, as a document does as it shows its view, or is given it, as the host's proxy gives it
    // with the first key that it passes on, or as a window manager may.
    void aKeyThatTheBusyHostHasNotReadComesBeforeTheNextWhenTheClientGetsTheKeyboard_data()
    {
        QTest::addColumn<bool>("given");
        QTest::newRow("taken") << false;
        QTest::newRow("given") << true;
    }

    void aKeyThatTheBusyHostHasNotReadComesBeforeTheNextWhenTheClientGetsTheKeyboard()
    {
        QFETCH(bool, given);
        WindowPeer host("host");
        WindowPeer client;
        embedAwaited(host, client);
        if (QTest::currentTestFailed())
            return;
        const WindowId hostTop = topLevelWindow(host.window);
        EVENTUALLY(focusWindow() != hostTop && isSameOrInside(focusWindow(), hostTop));
        QVERIFY(focusWindow() != client.window);

        QVERIFY(host.stop());
        test::pressKeys("a");
        if (given)
            QVERIFY(setFocusWindow(client.window));
        else
            QCOMPARE(sendWindowMessage(client.window, TakeFocus).value, 1);
        QCOMPARE(focusWindow(), client.window);
        test::pressKeys("b");
        test::pressKeys("c");
        QTest::qWait(200);
        QCOMPARE(client.ask("text"), "=");
        QVERIFY(host.goOn());

        BECOMES(client.ask("text"), "=abc");
        test::pressKeys("d");
        BECOMES(client.ask("text"), "=abcd");
        QCOMPARE(host.ask("text"), "=");
    }

    // The client gets the keyboard, then the host's proxy has it back for a key, then the client again, all while the
    // host is busy. The host answers the first question at once, and the second only once the key has gone on, which
    // waits for the client to be ready: the first answer leaves the keys typed into the client since waiting.
    void anAnswerToAnEarlierQuestionLeavesTheKeysTypedSinceTheLastWaiting()
    {
        WindowPeer host("host");
        WindowPeer client;
        embedAwaited(host, client, "unready");
        if (QTest::currentTestFailed())
            return;
        const WindowId hostTop = topLevelWindow(host.window);
        const WindowId proxy = x11::propertyValues(hostTop, x11::atom(x11::keyboardhandover::ProxyProperty)).value(0);
        EVENTUALLY(focusWindow() == proxy);

        QVERIFY(host.stop());
        // Each time, the client has asked before the next key is typed.
        QVERIFY(setFocusWindow(client.window));
        QTest::qWait(100);
        QVERIFY(setFocusWindow(proxy));
        test::pressKeys("a");
        QVERIFY(setFocusWindow(client.window));
        QTest::qWait(100);
        test::pressKeys("b");
        QVERIFY(host.goOn());

        QCOMPARE(host.ask("text"), "=");
        QTest::qWait(200);
        QCOMPARE(client.ask("text"), "=");
        host.ask("ready");
        BECOMES(client.ask("text"), "=ab");
        test::pressKeys("c");
        BECOMES(client.ask("text"), "=abc");
    }

    void keysTypedIntoTheClientComeAfterAnUnreadOneThatWaitsForIt_data()
    {
        QTest::addColumn<bool>("clicked");
        QTest::newRow("taken as the document shows") << false;
        QTest::newRow("clicked") << true;
    }

    // As at a first start: the busy host has not read a key when the client takes the keyboard, and once it has, it
    // still counts the client as on its way. The keys typed into the client meanwhile, and those typed after the host
    // has read the first, follow that one in their order.
    void keysTypedIntoTheClientComeAfterAnUnreadOneThatWaitsForIt()
    {
        QFETCH(bool, clicked);
        WindowPeer host("host");
        WindowPeer client;
        typeAsTheClientTakesTheKeyboardFromABusyHost(host, client, clicked);
        if (QTest::currentTestFailed())
            return;
        test::pressKeys("c");
        QCOMPARE(client.ask("text"), "=");

        host.ask("ready");
        BECOMES(client.ask("text"), "=abc");
        EVENTUALLY(!keyboardIsHeld());
        test::pressKeys("d");
        BECOMES(client.ask("text"), "=abcd");
        QCOMPARE(host.ask("text"), "=");
    }

    // The host's window goes while the client keeps keys for the host's proxy, which will never answer now.
    void keysTypedIntoTheClientGoOnOnceTheProxyThatTheyWaitForGoes()
    {
        WindowPeer host("host");
        WindowPeer client;
        typeAsTheClientTakesTheKeyboardFromABusyHost(host, client, false);
        if (QTest::currentTestFailed())
            return;
        host.ask("dropProxy");
        // Well before the client would give up waiting.
        QTRY_COMPARE_WITH_TIMEOUT(client.ask("text"), QString("=b"), 2000);
        test::pressKeys("c");
        BECOMES(client.ask("text"), "=bc");
    }

    // The window manager gives the keyboard to the host's top-level window itself, as when it activates it, and a key
    // is typed before the host's proxy has taken the keyboard back: X gives it to the host's window under the pointer.
    // It is the client's all the same.
    void aKeyTypedAsTheHostIsGivenTheKeyboardReachesItsClient()
    {
        withTheClientHoldingTheKeyboard([&](WindowPeer &host, WindowPeer &client) {
            const WindowId hostTop = topLevelWindow(host.window);
            host.ask("await " + QString::number(client.window));

            // Stopped, the host reads what happens only once it goes on.
            QVERIFY(host.stop());
            // Over the host's own window, above the client.
            test::movePointer(windowGeometry(hostTop).topLeft() + QPoint(windowGeometry(hostTop).width() / 2, 4));
            QVERIFY(setFocusWindow(hostTop));
            test::pressKeys("a");
            QVERIFY(host.goOn());

            BECOMES(client.ask("text"), "=a");
            QCOMPARE(host.ask("text"), "=");
            test::pressKeys("b");
            BECOMES(client.ask("text"), "=ab");
        });
    }

    // As while a pop-up of the host is up: the keys stay with the host, also once the client has taken the focus
    // itself, until the host lets them go. The host stays active, and another window's activation still reaches it.
    void heldKeysStayWithTheHostWhereverTheFocusGoes()
    {
        withTheClientHoldingTheKeyboard([&](WindowPeer &host, WindowPeer &client) {
            QCOMPARE(host.ask("hold"), "1");
            test::pressKeys("a");
            BECOMES(host.ask("text"), "=a");
            QCOMPARE(sendWindowMessage(client.window, TakeFocus).value, 1);
            QCOMPARE(focusWindow(), client.window);
            test::pressKeys("b");
            BECOMES(host.ask("text"), "=ab");
            QCOMPARE(client.ask("text"), "=");
            // The toolkit gives a window up as inactive only after a delay.
            QTest::qWait(500);
            QCOMPARE(host.ask("active"), "1");

            host.ask("release");
            test::pressKeys("c");
            BECOMES(client.ask("text"), "=c");
            QCOMPARE(host.ask("text"), "=ab");

            QCOMPARE(host.ask("hold"), "1");
            QLineEdit other;
            other.show();
            activateWindow(other.winId());
            BECOMES(host.ask("active"), "0");
        });
    }

    // As while a pop-up that came by itself is up over a document: Escape reaches the host, and the client keeps the
    // typing.
    void heldEscapeReachesTheHostAndTheTypingStays()
    {
        withTheClientHoldingTheKeyboard([&](WindowPeer &host, WindowPeer &client) {
            host.ask("await " + QString::number(client.window));

            QCOMPARE(host.ask("holdEscape"), "1");
            test::pressKeys("a");
            BECOMES(client.ask("text"), "=a");
            test::pressKeys("Escape");
            BECOMES(host.ask("escapes"), "1");
            test::pressKeys("shift+Escape");
            BECOMES(host.ask("escapes"), "2");
            test::pressKeys("b");
            BECOMES(client.ask("text"), "=ab");
            QCOMPARE(focusWindow(), client.window);
            QCOMPARE(host.ask("text"), "=");

            host.ask("releaseEscape");
            test::pressKeys("Escape");
            test::pressKeys("c");
            BECOMES(client.ask("text"), "=abc");
            QCOMPARE(host.ask("escapes"), "2");
        });
    }

    void focusTakenAgainLeavesALaterChangeAlone()
    {
        QLineEdit other;
        other.show();
        EVENTUALLY(isWindowVisible(other.winId()));
        WindowPeer host("host");
        WindowPeer client;
        EVENTUALLY(isWindowVisible(host.window));
        QCOMPARE(host.ask("embed " + QString::number(client.window)), "1");
        EVENTUALLY(isWindowVisible(client.window));
        activateWindow(topLevelWindow(host.window));
        EVENTUALLY(isSameOrInside(focusWindow(), topLevelWindow(host.window)));
        // The window manager may have given the host the keyboard when it showed it, and carry out the activation
        // after that, which takes the keyboard back from the client.
        EVENTUALLY(sendWindowMessage(client.window, TakeFocus).value == 1 && focusWindow() == client.window);

        // A window manager stamps the focus that it gives with the time of the event behind it, which may come
        // before the client takes the focus that it has already. The server refuses a change older than the last.
        const auto givenAway = [&] {
            const xcb_timestamp_t stamp = QX11Info::getTimestamp();
            while (QX11Info::getTimestamp() <= stamp) {
            }
            if (sendWindowMessage(client.window, TakeFocus).value != 1)
                return false;
            xcb_set_input_focus(QX11Info::connection(), XCB_INPUT_FOCUS_PARENT, other.winId(), stamp);
            return focusWindow() == other.winId();
        };
        QVERIFY(QTest::qWaitFor(givenAway, test::Patience));
    }

    // A change of the focus stamped with no time counts as made when the server carries it out, which the window
    // manager has not heard of: it would stamp a later request for activation that comes with no time earlier, and
    // the server would refuse the focus that it gives.
    void aRequestForActivationWithNoTimeOutlivesTheLastChangeOfTheFocus_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("a window is given the keyboard") << "give";
        QTest::newRow("the proxy takes it back from the embedded window") << "takeBack";
        QTest::newRow("the proxy takes it from its top-level window") << "fromTopLevel";
    }

    void aRequestForActivationWithNoTimeOutlivesTheLastChangeOfTheFocus()
    {
        QFETCH(QString, change);
        QLineEdit own;
        own.show();
        EVENTUALLY(isWindowVisible(own.winId()));
        activateWindow(own.winId());
        EVENTUALLY(focusWindow() == own.winId());
        withTheClientHoldingTheKeyboard([&](WindowPeer &host, WindowPeer &client) {
            const WindowId hostWindow = topLevelWindow(host.window);
            EVENTUALLY(activeWindow() == hostWindow);
            const auto proxyHolds = [&] {
                const WindowId holder = focusWindow();
                return holder != hostWindow && holder != client.window && isSameOrInside(holder, hostWindow);
            };
            if (change == "give") {
                // Where it is already: only the time of the last change moves.
                QVERIFY(setFocusWindow(client.window));
            } else if (change == "takeBack") {
                host.ask("focus");
                EVENTUALLY(proxyHolds());
            } else {
                // As a window manager gives the keyboard to the window itself.
                xcb_set_input_focus(QX11Info::connection(), XCB_INPUT_FOCUS_PARENT, hostWindow, XCB_CURRENT_TIME);
                EVENTUALLY(proxyHolds());
            }

            askActivationWithoutTime(own.winId());
            EVENTUALLY(focusWindow() == own.winId());
        });
    }

    // A window manager that reads the request for a move only after the button has been released waits for that
    // release, holding the pointer and the keyboard: no key would reach any window until the next click.
    void aMoveThatTheWindowManagerTakesOnAfterTheReleaseLetsTheKeysGo_data()
    {
        QTest::addColumn<Qt::Edges>("edges");
        QTest::newRow("move") << Qt::Edges();
        QTest::newRow("resize") << Qt::Edges(Qt::BottomEdge | Qt::RightEdge);
    }

    void aMoveThatTheWindowManagerTakesOnAfterTheReleaseLetsTheKeysGo()
    {
        QFETCH(Qt::Edges, edges);
        QLineEdit edit;
        showWithTheKeyboard(edit);
        if (QTest::currentTestFailed())
            return;
        const QRect place = windowGeometry(edit.winId());
        const QPoint grip = edges ? place.bottomRight() : place.center();
        test::movePointer(grip);
        test::xdotool({"click", "1"});

        KeyboardGrabs grabs(edit.winId());
        QVERIFY(edges ? startWindowResize(edit.winId(), grip, edges) : startWindowMove(edit.winId(), grip));
        EVENTUALLY(grabs.taken > 0);
        const auto typed = [&] {
            test::pressKeys("a");
            QGuiApplication::sync();
            QCoreApplication::processEvents();
            return !edit.text().isEmpty();
        };
        QVERIFY(QTest::qWaitFor(typed, test::Patience));
    }

    // A window manager that has taken a move over while the button was down sees its release: a program that takes
    // the pointer soon after, as one that opens a menu, is told of no release that did not happen.
    void aMoveThatTheWindowManagerTookInTimeTellsNoLaterGrabOfARelease()
    {
        QLineEdit edit;
        showWithTheKeyboard(edit);
        if (QTest::currentTestFailed())
            return;
        const QPoint grip = windowGeometry(edit.winId()).center();
        test::movePointer(grip);
        test::pressToDrag();
        auto release = qScopeGuard([] { test::xdotool({"mouseup", "1"}); });

        KeyboardGrabs grabs(edit.winId());
        QVERIFY(startWindowMove(edit.winId(), grip));
        EVENTUALLY(grabs.taken == 1);
        // Long enough for the button to be seen down while the window manager holds the pointer.
        QTest::qWait(200);
        release.dismiss();
        test::xdotool({"mouseup", "1"});

        // Another program, which watches the releases that the root window is sent.
        xcb_connection_t *other = xcb_connect(nullptr, nullptr);
        const auto disconnect = qScopeGuard([other] { xcb_disconnect(other); });
        QVERIFY(!xcb_connection_has_error(other));
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(other)).data->root;
        const quint32 mask = XCB_EVENT_MASK_BUTTON_RELEASE;
        QVERIFY(!xcb_request_check(other, xcb_change_window_attributes_checked(other, root, XCB_CW_EVENT_MASK, &mask)));
        const auto grabbed = [&] {
            const std::unique_ptr<xcb_grab_pointer_reply_t, decltype(&free)> reply(
                xcb_grab_pointer_reply(other,
                                       xcb_grab_pointer(other, false, root, XCB_EVENT_MASK_BUTTON_RELEASE,
                                                        XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE,
                                                        XCB_CURRENT_TIME),
                                       nullptr),
                &free);
            return reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
        };
        // Once the window manager has let the pointer go.
        QVERIFY(QTest::qWaitFor(grabbed, test::Patience));
        QTest::qWait(500);
        xcb_ungrab_pointer(other, XCB_CURRENT_TIME);
        // A round trip, after which every event sent before it has come.
        free(xcb_get_input_focus_reply(other, xcb_get_input_focus(other), nullptr));
        int told = 0;
        while (xcb_generic_event_t *event = xcb_poll_for_event(other)) {
            told += event->response_type == (XCB_BUTTON_RELEASE | 0x80);
            free(event);
        }
        QCOMPARE(told, 0);
    }

    void messagesCarryTheirParametersAndData()
    {
        WindowPeer peer;
        QCOMPARE(sendWindowMessage(peer.window, Add, 5, -12).value, -7);
        for (const QByteArray &data : {QByteArray(), QByteArray("a\0b", 3), QByteArray(1'000'000, 'x')})
            QCOMPARE(sendCopyData(peer.window, 425, data).value, 425 + qChecksum(data, data.size()));
        QCOMPARE(sendCopyData(peer.window, 1, QByteArray(20'000'000, 'x')).status, SendStatus::TooLarge);

        Receiver own;
        own.winId();
        const quint32 named = registerWindowMessage("Named");
        QVERIFY(named != registerWindowMessage("Other"));
        QVERIFY(postWindowMessage(peer.window, Note, 0xFFFFFFFF, -1));
        QVERIFY(broadcastWindowMessage(named, 3, 4));
        BECOMES(peer.ask("received"), QString("=%1:4294967295:-1 %2:3:4").arg(Note).arg(named));
        BECOMES(own.received, QList<quint32>{named});

        QCOMPARE(sendWindowMessage(own.winId(), Add, 0, 4).value, 8);
    }

    void waitingSenderServesOnlySynchronousMessages()
    {
        WindowPeer peer;
        Receiver own;
        QCOMPARE(sendWindowMessage(peer.window, CallBack, own.winId(), 21).value, 42);
        QCOMPARE(own.received, QList<quint32>{Add});
        BECOMES(own.received, (QList<quint32>{Add, Note}));
        QCoreApplication::processEvents();
        QCOMPARE(own.received.size(), 2);
    }

    void sendFailsAtOnceWithoutAWindow()
    {
        WindowPeer peer;
        QCOMPARE(sendWindowMessage(0, Add).status, SendStatus::NoWindow);
        QCOMPARE(sendWindowMessage(WindowId(this), Add).status, SendStatus::NoWindow);
        QCOMPARE(sendWindowMessage(peer.window, Die, 0, 0, test::Patience).status, SendStatus::NoWindow);
        QCOMPARE(sendWindowMessage(peer.window, Add).status, SendStatus::NoWindow);
        QVERIFY(!postWindowMessage(peer.window, Note));
    }

    void windowIsHungUntilItAnswersAgain()
    {
        WindowPeer peer;
        QCOMPARE(sendWindowMessage(peer.window, Stall, HungWindowThresholdMs + 3000, 0, 50).status,
                 SendStatus::TimedOut);
        QCOMPARE(sendWindowMessage(peer.window, Add, 1, 1, 50).status, SendStatus::TimedOut);
        EVENTUALLY(isWindowHung(peer.window));
        QCOMPARE(sendWindowMessage(peer.window, Add).status, SendStatus::Hung);
        EVENTUALLY(!isWindowHung(peer.window));
        // The late answers are not taken for this one's.
        QCOMPARE(sendWindowMessage(peer.window, Add, 3, 4).value, 7);
    }

    // A sender that waits for a slow answer, and paints none of its windows meanwhile, says so with the pointer over
    // them until the answer comes.
    void aSenderThatWaitsForASlowAnswerShowsABusyPointer()
    {
        WindowPeer peer;
        QWidget own;
        own.setGeometry(100, 100, 300, 200);
        own.show();
        QVERIFY(QTest::qWaitForWindowExposed(&own));
        test::movePointer(own.geometry().center());
        EVENTUALLY(own.geometry().contains(QCursor::pos()));
        const test::ScreenCursor cursor;
        const quint32 normal = cursor.serial();

        // The cursors that the screen shows while the send waits, as another thread sees them.
        SendResult answer;
        const QSet<quint32> shown =
            test::cursorsShownWhile([&] { answer = sendWindowMessage(peer.window, Stall, 700); });
        QCOMPARE(answer.status, SendStatus::Answered);
        QVERIFY2(!(shown - QSet<quint32>{normal}).isEmpty(), "the pointer did not change while the answer was awaited");
        QCOMPARE(cursor.serial(), normal);
    }

    // A stopped process answers nothing until it is continued: a send gives it up at once, also when the process stops
    // while it waits, and the answers that come once it goes on are not taken for later ones.
    void windowOfAStoppedProcessIsHung()
    {
        WindowPeer peer;
        QCOMPARE(sendWindowMessage(peer.window, Stop, 0, 0, test::Patience).status, SendStatus::Hung);
        QVERIFY(isWindowHung(peer.window));
        QCOMPARE(sendWindowMessage(peer.window, Add, 1, 1, test::Patience).status, SendStatus::Hung);
        test::signalProcess(peer, SIGCONT);
        EVENTUALLY(!isWindowHung(peer.window));
        QCOMPARE(sendWindowMessage(peer.window, Add, 3, 4).value, 7);
    }

    void ownWindowIsToldByItsNumber()
    {
        WindowPeer peer;
        auto own = std::make_unique<QWidget>();
        const WindowId window = own->winId();
        QVERIFY(isOwnWindow(window));
        QVERIFY(isOwnWindowId(window));
        QVERIFY(!isOwnWindow(peer.window));
        QVERIFY(!isOwnWindowId(peer.window));
        QVERIFY(!isOwnWindowId(0));

        own.reset();
        EVENTUALLY(!isWindow(window));
        QVERIFY(!isOwnWindow(window));
        QVERIFY(isOwnWindowId(window));
    }

    void atomsAskedForTogetherHaveTheServersNumbers()
    {
        // Another client asks for each name alone and waits for its answer.
        xcb_connection_t *other = xcb_connect(nullptr, nullptr);
        QVERIFY(!xcb_connection_has_error(other));
        const auto alone = [other](const QByteArray &name) {
            const x11::Reply<xcb_intern_atom_reply_t> reply(
                xcb_intern_atom_reply(other, xcb_intern_atom(other, false, name.size(), name.constData()), nullptr));
            return reply ? reply->atom : xcb_atom_t(XCB_NONE);
        };

        x11::prefetchAtoms({"_TEST_TOGETHER_A", "_TEST_TOGETHER_B", "WM_STATE"});
        x11::prefetchAtoms({"_TEST_TOGETHER_B", "_TEST_TOGETHER_C"});
        // Taken out of the order in which they were asked for.
        QCOMPARE(x11::atom("_TEST_TOGETHER_C"), alone("_TEST_TOGETHER_C"));
        QCOMPARE(x11::atom("_TEST_TOGETHER_A"), alone("_TEST_TOGETHER_A"));
        QCOMPARE(x11::atom("_TEST_TOGETHER_B"), alone("_TEST_TOGETHER_B"));
        QCOMPARE(x11::atom("WM_STATE"), alone("WM_STATE"));
        QVERIFY(x11::atom("_TEST_TOGETHER_A") != x11::atom("_TEST_TOGETHER_B"));
        x11::prefetchAtoms({"_TEST_TOGETHER_A"});
        QCOMPARE(x11::atom("_TEST_TOGETHER_A"), alone("_TEST_TOGETHER_A"));
        xcb_disconnect(other);
    }

    // A window manager may list its windows in stacking order only once it has restacked them: one that it has taken
    // on alone stands there all the same, and is found by its title.
    void aWindowAloneIsInTheStackingOrder()
    {
        EVENTUALLY(windowsInStackingOrder().isEmpty());
        QWidget alone;
        alone.setWindowTitle("alone");
        alone.show();
        QVERIFY(QTest::qWaitForWindowActive(&alone, test::Patience));
        QCOMPARE(windowsInStackingOrder(), QVector<WindowId>{alone.winId()});
        QCOMPARE(findWindowByTitle("alone"), alone.winId());
    }

    void windowStatesAreReadAndChanged()
    {
        QWidget first;
        first.setWindowTitle(QString::fromUtf8("Fenêtre"));
        QDialog dialog(&first);
        QWidget second;
        setWindowClass(second.winId(), {"one", "Two"});
        QVERIFY(!isWindowShown(first.winId()));
        for (QWidget *window : {&first, &second}) {
            window->show();
            QVERIFY(QTest::qWaitForWindowActive(window, test::Patience));
        }
        QCOMPARE(windowClass(second.winId()).name, "Two");
        QCOMPARE(findWindowByTitle(first.windowTitle()), first.winId());
        QVERIFY(isOwnWindow(first.winId()));

        raiseWindow(first.winId());
        BECOMES(windowsInStackingOrder().value(0), first.winId());
        setWindowTopmost(second.winId(), true);
        EVENTUALLY(isWindowTopmost(second.winId()));
        setWindowTopmost(second.winId(), false);
        EVENTUALLY(!isWindowTopmost(second.winId()));

        second.showMinimized();
        EVENTUALLY(isWindowMinimized(second.winId()) && !isWindowVisible(second.winId()));
        QVERIFY(isWindowShown(second.winId()));

        dialog.open();
        QCOMPARE(ownerWindow(dialog.winId()), first.winId());
        QVERIFY(!isWindowEnabled(first.winId()));
        QVERIFY(isWindowEnabled(dialog.winId()));
    }

    // The shell brings a window forward whose document holds the keyboard by raising it alone: the keyboard stays
    // with the embedded window, whatever the window manager makes of the raise.
    void aRaisedWindowKeepsTheKeyboardWhereItIs()
    {
        withTheClientHoldingTheKeyboard([&](WindowPeer &host, WindowPeer &client) {
            const WindowId hostWindow = topLevelWindow(host.window);
            QWidget cover;
            cover.setAttribute(Qt::WA_ShowWithoutActivating);
            cover.setGeometry(windowGeometry(hostWindow));
            cover.show();
            EVENTUALLY(windowsInStackingOrder().value(0) == cover.winId());
            QCOMPARE(focusWindow(), client.window);

            raiseWindow(hostWindow);
            EVENTUALLY(windowsInStackingOrder().value(0) == hostWindow);
            // Long enough for a window manager that hands the keyboard to the window itself a moment later.
            QTest::qWait(500);
            QCOMPARE(focusWindow(), client.window);
            QCOMPARE(activeWindow(), hostWindow);
        });
    }

    void windowManagerIsRemindedOnlyOfAWindowItHasNotTakenOn()
    {
        // Made and never mapped, it stands for one whose request to be shown the window manager has left unanswered.
        QWidget waiting;
        QVERIFY(remindWindowManager(waiting.winId()));
        EVENTUALLY(isWindowVisible(waiting.winId()));
        QVERIFY(!remindWindowManager(waiting.winId()));

        // Unmapped, but the window manager's: asking again would restore it.
        QWidget minimised;
        minimised.showMinimized();
        // The toolkit marks the window hidden itself; it is the window manager's once the manager lists it.
        EVENTUALLY(isWindowMinimized(minimised.winId()) && windowsInStackingOrder().contains(minimised.winId()));
        QVERIFY(!isWindowVisible(minimised.winId()));
        QVERIFY(!remindWindowManager(minimised.winId()));
        QVERIFY(!remindWindowManager(0));
    }

    void disabledWindowTakesNoInput()
    {
        QLineEdit field;
        field.show();
        QVERIFY(QTest::qWaitForWindowActive(&field, test::Patience));
        setWindowEnabled(field.winId(), false);
        QVERIFY(!isWindowEnabled(field.winId()) && field.isEnabled());
        QTest::keyClick(field.windowHandle(), 'a');
        setWindowEnabled(field.winId(), true);
        QTest::keyClick(field.windowHandle(), 'b');
        QCOMPARE(field.text(), "b");
    }
};

DROV_GUI_TEST_MAIN(tst_X11Windows)
#include "tst_x11windows.moc"
