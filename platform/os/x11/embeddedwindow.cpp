#include "embeddedwindow.h"

#include "activationkeeper_p.h"
#include "connection_p.h"
#include "keyboardhandover_p.h"
#include "windows.h"

#include <QCoreApplication>
#include <QTimerEvent>
#include <QWidget>
#include <QWindow>

#include <cmath>

namespace os {

using namespace x11;

namespace {

// A host that does not answer, as one that has hung, has the keys typed meanwhile go on without it after this long.
constexpr int KeysBeforeLimitMs = 5000;

bool isTypedKey(const xcb_generic_event_t *event)
{
    constexpr int SentByClient = 0x80;
    const int code = eventCode(event);
    return (code == XCB_KEY_PRESS || code == XCB_KEY_RELEASE) && !(event->response_type & SentByClient);
}

} // namespace

EmbeddedWindow::EmbeddedWindow(QWidget *widget)
    : QObject(widget)
    , m_widget(widget)
{
    widget->setWindowFlag(Qt::FramelessWindowHint);
    qApp->installNativeEventFilter(this);
    keepActiveWhileKeyboardIsHere();
}

EmbeddedWindow::~EmbeddedWindow()
{
    releaseHost();
}

bool EmbeddedWindow::attach(WindowId host)
{
    if (!isWindow(host))
        return false;
    // A new host can have the id of one that has died.
    if (host != this->host() || host != parentWindow(m_widget->internalWinId())) {
        m_widget->hide();
        m_widget->winId();
        m_window = m_widget->windowHandle();
        m_window->installEventFilter(this);
        std::unique_ptr<QWindow> newHost(QWindow::fromWinId(host));
        m_window->setParent(newHost.get());
        m_host = std::move(newHost);
    }
    fit();
    m_widget->show();
    return true;
}

void EmbeddedWindow::detach()
{
    m_widget->hide();
    releaseHost();
}

void EmbeddedWindow::releaseHost()
{
    // The host's stand-in would delete the widget's window as its child.
    if (m_host && m_window)
        m_window->setParent(nullptr);
    m_host.reset();
}

WindowId EmbeddedWindow::host() const
{
    return m_host ? m_host->winId() : 0;
}

void EmbeddedWindow::fit()
{
    const QSize size = windowGeometry(host()).size();
    if (size.isEmpty())
        return;
    const qreal ratio = m_widget->devicePixelRatioF();
    m_widget->setGeometry(0, 0, std::ceil(size.width() / ratio), std::ceil(size.height() / ratio));
}

bool EmbeddedWindow::takeFocus()
{
    if (!m_host)
        return false;
    const WindowId own = m_widget->winId();
    const ServerGrab grab;
    const WindowId holder = focusWindow();
    // Setting the focus where it is already changes only the time of the last change, to now. The server refuses
    // requests stamped earlier, and the window manager stamps its own with the time of the event behind them: a
    // window that it has just activated would not get the keyboard.
    if (isSameOrInside(holder, own))
        return true;
    return isSameOrInside(holder, topLevelWindow(host())) && !isHeldByDialog() && setFocusWindow(own);
}

bool EmbeddedWindow::isHeldByDialog() const
{
    return !propertyValues(topLevelWindow(host()), atom(keyboardhandover::HeldByDialogProperty)).empty();
}

// The widget has the keyboard, whether it took it or the host or the window manager gave it: the host's proxy may not
// yet have passed on every key typed into it before. The keys typed into the widget from now on wait until the proxy
// says that those have gone.
void EmbeddedWindow::awaitKeysBefore()
{
    const WindowId proxy = propertyValues(topLevelWindow(host()), atom(keyboardhandover::ProxyProperty)).value(0);
    if (!isAddressable(proxy))
        return;
    m_awaitingKeysBefore = true;
    if (!++m_lastRequest)
        ++m_lastRequest;
    m_answerAwaited = m_lastRequest;
    if (m_awaitLimit)
        killTimer(m_awaitLimit);
    m_awaitLimit = startTimer(KeysBeforeLimitMs);
    submit(sendEvent(proxy, XCB_EVENT_MASK_NO_EVENT,
                     clientMessage(proxy, atom(keyboardhandover::KeyboardTaken),
                                   {quint32(m_widget->winId()), m_lastRequest,
                                    quint32(std::exchange(m_pressTakesKeyboard, false))})));
}

// The keys typed meanwhile go on in their order, as keys sent to the widget, and so after any that were sent before.
// Those typed while they are on their way wait in turn, until a note sent after them comes back: then none is left.
void EmbeddedWindow::takeKeysTypedMeanwhile()
{
    const WindowId own = m_widget->winId();
    if (m_keysMeanwhile.empty()) {
        m_awaitingKeysBefore = false;
        if (m_awaitLimit)
            killTimer(std::exchange(m_awaitLimit, 0));
        return;
    }
    for (const xcb_key_press_event_t &key : std::exchange(m_keysMeanwhile, {}))
        sendKey(own, key);
    submit(sendEvent(own, XCB_EVENT_MASK_NO_EVENT, clientMessage(own, atom(keyboardhandover::KeysBeforeSent), {})));
}

bool EmbeddedWindow::nativeEventFilter(const QByteArray &eventType, void *message, long *)
{
    xcb_generic_event_t *event = nativeEvent(eventType, message);
    if (!event || !m_host)
        return false;
    const WindowId own = m_widget->winId();
    if (eventCode(event) == XCB_FOCUS_IN) {
        // A focus that only follows the pointer has no keys of the host's before it.
        const auto *focus = reinterpret_cast<const xcb_focus_in_event_t *>(event);
        if (focus->event == own && focus->detail != XCB_NOTIFY_DETAIL_POINTER
            && focus->detail != XCB_NOTIFY_DETAIL_POINTER_ROOT && focus->detail != XCB_NOTIFY_DETAIL_NONE)
            awaitKeysBefore();
        if (focus->event == own)
            m_pressTakesKeyboard = false;
        return false;
    }
    if (eventCode(event) == XCB_CLIENT_MESSAGE) {
        const auto *note = reinterpret_cast<const xcb_client_message_event_t *>(event);
        if (note->window != own || note->type != atom(keyboardhandover::KeysBeforeSent))
            return false;
        // The proxy's answer names it and the question, and answers come in turn: that to the last question answers
        // all, and one that comes after the limit, none. The note that follows the keys sent again names nothing.
        if (note->data.data32[0]) {
            if (note->data.data32[1] != m_answerAwaited)
                return true;
            m_answerAwaited = 0;
        }
        if (m_awaitingKeysBefore && !m_answerAwaited)
            takeKeysTypedMeanwhile();
        return true;
    }
    if (!m_awaitingKeysBefore || !isTypedKey(event))
        return false;
    {
        const auto *key = reinterpret_cast<const xcb_key_press_event_t *>(event);
        if (!isOwnWindowWithin(key->event, own))
            return false;
        m_keysMeanwhile.push_back(*key);
        return true;
    }
}

void EmbeddedWindow::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_awaitLimit)
        return QObject::timerEvent(event);
    killTimer(std::exchange(m_awaitLimit, 0));
    m_answerAwaited = 0;
    takeKeysTypedMeanwhile();
}

bool EmbeddedWindow::eventFilter(QObject *, QEvent *event)
{
    // The toolkit leaves the focus of an embedded window to its host, which sees nothing of the click but what the
    // window tells it as it takes the keyboard.
    if (m_host && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::TouchBegin)
        && !isHeldByDialog()) {
        const WindowId own = m_widget->winId();
        m_pressTakesKeyboard = !isSameOrInside(focusWindow(), own);
        if (!setFocusWindow(own))
            m_pressTakesKeyboard = false;
    }
    return false;
}

} // namespace os
