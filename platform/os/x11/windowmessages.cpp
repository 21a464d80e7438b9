#include "windowmessages.h"

#include "connection_p.h"
#include "keyboardhandover_p.h"
#include "os/busypointer.h"
#include "os/process.h"
#include "replybox_p.h"
#include "windows.h"

#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QWindow>
#include <QX11Info>
#include <qpa/qwindowsysteminterface.h>

namespace os {

using namespace x11;

namespace {

constexpr char NativeEventType[] = "os_window_message";
constexpr char MessageType[] = "_ARDO_MESSAGE";
constexpr char ServedMessageType[] = "_ARDO_MESSAGE_SERVED";
constexpr char DataProperty[] = "_ARDO_MESSAGE_DATA";
constexpr quint32 RegisteredMessageFlag = 0x40000000;
// How often a waiting sender looks for synchronous messages sent to it.
constexpr int ServeIntervalMs = 2;
// How often a waiting sender looks whether the receiver's process has been stopped.
constexpr int StopCheckIntervalMs = 50;
// How long a sender waits for an answer before its windows say that they are busy: most answers come well within it.
constexpr int BusyAfterMs = 100;

/// The words of a client message. A posted message has neither serial nor reply window.
enum Field { MessageField, WParamField, LParamField, SerialField, ReplyWindowField };

qint32 deliver(WindowMessage message)
{
    long result = 0;
    if (QAbstractEventDispatcher::instance()->filterNativeEvent(NativeEventType, &message, &result))
        return qint32(result);
    QWindow *window = ownWindow(message.window);
    const bool handled =
        window && QWindowSystemInterface::handleNativeEvent(window, NativeEventType, &message, &result);
    return handled ? qint32(result) : 0;
}

/// A stopped process answers nothing until it is continued, however long a sender waits: its windows are hung.
bool isStopped(qint64 owner)
{
    return owner > 0 && owner != QCoreApplication::applicationPid() && isProcessSuspended(owner);
}

/// The end of the protocol in this process; belongs to the application.
class MessagePort : public QObject, private QAbstractNativeEventFilter
{
public:
    static MessagePort *instance()
    {
        static QPointer<MessagePort> port;
        if (!port && connection())
            port = new MessagePort;
        return port;
    }

    bool post(xcb_window_t window, quint32 message, quint32 wParam, qint32 lParam) const
    {
        // Every toolkit process listens to the screen's own window for changes of its size.
        const quint32 audience = window == rootWindow() ? XCB_EVENT_MASK_STRUCTURE_NOTIFY : XCB_EVENT_MASK_NO_EVENT;
        return succeeds(sendEvent(window, audience, clientMessage(window, type(), {message, wParam, quint32(lParam)})));
    }

    SendResult send(xcb_window_t window, quint32 message, quint32 wParam, qint32 lParam, int timeoutMs)
    {
        if (!m_replies)
            m_replies = std::make_unique<ReplyBox>();
        const qint64 owner = windowProcessId(window);
        if (m_replies->isHung(window) || isStopped(owner))
            return {SendStatus::Hung};
        const quint32 serial = m_replies->expect(window);
        if (!serial)
            return {SendStatus::NoWindow};
        submit(
            sendEvent(window, XCB_EVENT_MASK_NO_EVENT,
                      clientMessage(window, type(), {message, wParam, quint32(lParam), serial, m_replies->window()})));

        const QDeadlineTimer deadline(timeoutMs);
        QDeadlineTimer stopCheck(StopCheckIntervalMs);
        const QDeadlineTimer busyAfter(BusyAfterMs);
        BusyPointer busy(BusyPointer::Start::Later);
        std::optional<SendResult> result;
        while (!(result = m_replies->await(serial, ServeIntervalMs)) && !deadline.hasExpired()) {
            if (busyAfter.hasExpired())
                busy.show();
            serveSynchronousMessage();
            if (stopCheck.hasExpired()) {
                if (isStopped(owner)) {
                    result = SendResult{SendStatus::Hung};
                    break;
                }
                stopCheck.setRemainingTime(StopCheckIntervalMs);
            }
        }
        m_replies->forget(serial);
        return result.value_or(SendResult{SendStatus::TimedOut});
    }

    bool isHung(xcb_window_t window) const { return m_replies && m_replies->isHung(window); }
    xcb_atom_t dataProperty() const { return resolved(m_dataProperty, DataProperty); }

private:
    MessagePort()
        : QObject(qApp)
    {
        // The numbers are taken when first needed, long after the server has answered. Bringing the first window to
        // the front reads the window manager's active window, and a top-level window that embeds others or a window
        // embedded in one names those of the keyboard's hand-over, so those names are asked for with them.
        prefetchAtoms({MessageType, ServedMessageType, DataProperty, ReplyBox::ReplyType, "_NET_ACTIVE_WINDOW",
                       keyboardhandover::ProxyProperty, keyboardhandover::KeyboardTaken,
                       keyboardhandover::KeysBeforeSent});
        qApp->installNativeEventFilter(this);
    }

    static xcb_atom_t resolved(xcb_atom_t &number, const char *name)
    {
        if (number == XCB_NONE)
            number = atom(name);
        return number;
    }
    xcb_atom_t type() const { return resolved(m_type, MessageType); }
    xcb_atom_t servedType() const { return resolved(m_servedType, ServedMessageType); }

    xcb_client_message_event_t *asClientMessage(xcb_generic_event_t *event) const
    {
        return event && eventCode(event) == XCB_CLIENT_MESSAGE ? reinterpret_cast<xcb_client_message_event_t *>(event)
                                                               : nullptr;
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, long *) override
    {
        const xcb_client_message_event_t *event = asClientMessage(nativeEvent(eventType, message));
        if (event && event->type == type())
            receive(*event);
        return event && (event->type == type() || event->type == servedType());
    }

    /// Serves a synchronous message ahead of its turn. It cannot be taken out of the toolkit's queue, so it is marked.
    void serveSynchronousMessage()
    {
        struct Search
        {
            const MessagePort *port;
            xcb_client_message_event_t found;
        } search{this, {}};
        const auto take = [](xcb_generic_event_t *queued, void *data) {
            auto &search = *static_cast<Search *>(data);
            xcb_client_message_event_t *event = search.port->asClientMessage(queued);
            if (!event || event->type != search.port->type() || !event->data.data32[SerialField])
                return false;
            search.found = *event;
            event->type = search.port->servedType();
            return true;
        };
        if (QX11Info::peekEventQueue(take, &search))
            receive(search.found);
    }

    void receive(const xcb_client_message_event_t &event) const
    {
        const quint32 *fields = event.data.data32;
        WindowMessage message{event.window, fields[MessageField], fields[WParamField], qint32(fields[LParamField]), {}};
        if (event.window == rootWindow()) {
            deliverToTopLevels(message);
            return;
        }

        const bool complete = message.message != CopyDataMessage || fetchData(message);
        const qint32 result = complete ? deliver(message) : 0;
        if (const xcb_window_t replyWindow = fields[ReplyWindowField]; isAddressable(replyWindow)) {
            submit(sendEvent(replyWindow, XCB_EVENT_MASK_NO_EVENT,
                             clientMessage(replyWindow, ReplyBox::replyType(),
                                           {event.window, fields[SerialField], quint32(result)})));
        }
    }

    /// The bytes lie on a window of the sender, which is gone once the sender has given up.
    bool fetchData(WindowMessage &message) const
    {
        const WindowId carrier = quint32(std::exchange(message.lParam, 0));
        message.data = propertyBytes(carrier, dataProperty());
        return !message.data.isEmpty() || isWindow(carrier);
    }

    static void deliverToTopLevels(WindowMessage message)
    {
        QVector<WindowId> receivers;
        const QWindowList windows = QGuiApplication::topLevelWindows();
        for (const QWindow *window : windows) {
            if (window->handle() && window->type() != Qt::ForeignWindow)
                receivers.append(window->winId());
        }
        for (const WindowId receiver : qAsConst(receivers)) {
            message.window = receiver;
            deliver(message);
        }
    }

    mutable xcb_atom_t m_type = XCB_NONE;
    mutable xcb_atom_t m_servedType = XCB_NONE;
    mutable xcb_atom_t m_dataProperty = XCB_NONE;
    std::unique_ptr<ReplyBox> m_replies;
};

} // namespace

void enableWindowMessages()
{
    MessagePort::instance();
}

const WindowMessage *windowMessage(const QByteArray &eventType, void *message)
{
    return eventType == NativeEventType ? static_cast<const WindowMessage *>(message) : nullptr;
}

SendResult sendWindowMessage(WindowId window, quint32 message, quint32 wParam, qint32 lParam, int timeoutMs)
{
    if (!isAddressable(window))
        return {SendStatus::NoWindow};
    if (ownWindow(window))
        return {SendStatus::Answered, deliver({window, message, wParam, lParam, {}})};
    return MessagePort::instance()->send(window, message, wParam, lParam, timeoutMs);
}

SendResult sendCopyData(WindowId window, quint32 tag, const QByteArray &data, int timeoutMs)
{
    if (!isAddressable(window))
        return {SendStatus::NoWindow};
    if (ownWindow(window))
        return {SendStatus::Answered, deliver({window, CopyDataMessage, tag, 0, data})};

    // A request that is too long would close the connection.
    constexpr qint64 BytesPerWord = 4;
    constexpr qint64 HeaderWords = 8;
    if (data.size() > (xcb_get_maximum_request_length(connection()) - HeaderWords) * BytesPerWord)
        return {SendStatus::TooLarge};

    MessagePort *port = MessagePort::instance();
    const xcb_window_t carrier = createInputWindow(rootWindow(), 0, 1);
    submit(xcb_change_property_checked(connection(), XCB_PROP_MODE_REPLACE, carrier, port->dataProperty(),
                                       port->dataProperty(), 8, data.size(), data.constData()));
    const SendResult result = port->send(window, CopyDataMessage, tag, qint32(carrier), timeoutMs);
    submit(xcb_destroy_window_checked(connection(), carrier));
    return result;
}

bool notifyWindowMessage(WindowId window, quint32 message, quint32 wParam, qint32 lParam)
{
    if (ownWindow(window))
        return bool(sendWindowMessage(window, message, wParam, lParam));
    return postWindowMessage(window, message, wParam, lParam);
}

bool postWindowMessage(WindowId window, quint32 message, quint32 wParam, qint32 lParam)
{
    return isAddressable(window) && MessagePort::instance()->post(window, message, wParam, lParam);
}

bool broadcastWindowMessage(quint32 message, quint32 wParam, qint32 lParam)
{
    return postWindowMessage(rootWindow(), message, wParam, lParam);
}

quint32 registerWindowMessage(const QString &name)
{
    const xcb_atom_t number = atom("_ARDO_MESSAGE:" + name.toUtf8());
    return number == XCB_NONE ? 0 : RegisteredMessageFlag | number;
}

bool isWindowHung(WindowId window)
{
    return isAddressable(window) && (MessagePort::instance()->isHung(window) || isStopped(windowProcessId(window)));
}

} // namespace os
