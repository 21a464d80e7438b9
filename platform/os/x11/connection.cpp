#include "connection_p.h"

#include <QGuiApplication>
#include <QHash>
#include <QMutex>
#include <QWindow>
#include <QX11Info>

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

namespace os::x11 {

xcb_connection_t *connection()
{
    return QX11Info::isPlatformX11() ? QX11Info::connection() : nullptr;
}

xcb_window_t rootWindow()
{
    return connection() ? xcb_window_t(QX11Info::appRootWindow()) : XCB_NONE;
}

namespace {

// The change of the root window's property that a request made, once the toolkit has read it.
struct TimeMark
{
    xcb_window_t root;
    xcb_atom_t property;
    quint16 sequence;
    std::optional<xcb_timestamp_t> time;
};

bool isTimeMark(xcb_generic_event_t *event, void *data)
{
    auto *mark = static_cast<TimeMark *>(data);
    if ((event->response_type & ~0x80) != XCB_PROPERTY_NOTIFY || event->sequence != mark->sequence)
        return false;
    const auto *change = reinterpret_cast<const xcb_property_notify_event_t *>(event);
    if (change->window != mark->root || change->atom != mark->property || change->state != XCB_PROPERTY_NEW_VALUE)
        return false;
    mark->time = change->time;
    return true;
}

} // namespace

xcb_timestamp_t serverTime()
{
    xcb_connection_t *const c = connection();
    if (!c)
        return XCB_CURRENT_TIME;
    // The toolkit's own reading takes the first such change that it finds unread, which may be one that an earlier
    // reading left behind, and so an older time than a change of the focus made meanwhile elsewhere: a change stamped
    // with it would be refused. Only the event that this very request caused carries its number.
    TimeMark mark{rootWindow(), atom("_DROV_SERVER_TIME"), 0, std::nullopt};
    mark.sequence =
        quint16(xcb_change_property(c, XCB_PROP_MODE_APPEND, mark.root, mark.property, XCB_ATOM_INTEGER, 32, 0, nullptr)
                    .sequence);
    xcb_delete_property(c, mark.root, mark.property);
    while (!mark.time && !xcb_connection_has_error(c)) {
        // The answer comes after the event, which the toolkit has then read.
        free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
        QX11Info::peekEventQueue(isTimeMark, &mark);
    }
    if (!mark.time)
        return XCB_CURRENT_TIME;
    const xcb_timestamp_t stamp = *mark.time;
    // The server's clock counts milliseconds and wraps around.
    if (qint32(stamp - xcb_timestamp_t(QX11Info::appTime())) > 0)
        QX11Info::setAppTime(stamp);
    return stamp;
}

namespace {

/// An atom's number, or the request that asked for it while its answer has not been taken.
struct AtomEntry
{
    xcb_atom_t value = XCB_NONE;
    std::optional<xcb_intern_atom_cookie_t> asked;
    /// A request belongs to the connection that sent it; atoms are the server's and outlive it.
    xcb_connection_t *askedOn = nullptr;
};

struct AtomTable
{
    QMutex mutex;
    QHash<QByteArray, AtomEntry> entries;
};

AtomTable &atomTable()
{
    static AtomTable table;
    return table;
}

} // namespace

xcb_atom_t atom(const QByteArray &name)
{
    if (!connection())
        return XCB_NONE;

    AtomTable &table = atomTable();
    const QMutexLocker locker(&table.mutex);
    AtomEntry &entry = table.entries[name];
    if (entry.value == XCB_NONE) {
        const std::optional<xcb_intern_atom_cookie_t> asked = std::exchange(entry.asked, std::nullopt);
        const xcb_intern_atom_cookie_t request =
            asked && entry.askedOn == connection()
                ? *asked
                : xcb_intern_atom(connection(), false, name.size(), name.constData());
        if (const auto reply = await(xcb_intern_atom_reply, request))
            entry.value = reply->atom;
    }
    return entry.value;
}

void prefetchAtoms(std::initializer_list<const char *> names)
{
    if (!connection())
        return;

    AtomTable &table = atomTable();
    const QMutexLocker locker(&table.mutex);
    for (const char *name : names) {
        AtomEntry &entry = table.entries[name];
        if (entry.value == XCB_NONE && !entry.asked) {
            entry.asked = xcb_intern_atom(connection(), false, qstrlen(name), name);
            entry.askedOn = connection();
        }
    }
    xcb_flush(connection());
}

bool isAddressable(WindowId window)
{
    // 1 stands for "wherever the pointer or the focus is" in several requests.
    return window > XCB_INPUT_FOCUS_POINTER_ROOT && window <= std::numeric_limits<xcb_window_t>::max() && connection();
}

QWindow *ownWindow(WindowId window)
{
    const QWindowList windows = QGuiApplication::allWindows();
    for (QWindow *candidate : windows) {
        if (candidate->handle() && candidate->type() != Qt::ForeignWindow && candidate->winId() == window)
            return candidate;
    }
    return nullptr;
}

bool isOwnWindowWithin(WindowId window, WindowId ancestor)
{
    if (window == ancestor)
        return true;
    for (const QWindow *own = ownWindow(window); own; own = own->parent()) {
        if (own->winId() == ancestor)
            return true;
    }
    return false;
}

bool succeeds(xcb_void_cookie_t request)
{
    return !Reply<xcb_generic_error_t>(xcb_request_check(connection(), request));
}

void submit(xcb_void_cookie_t request)
{
    xcb_discard_reply(connection(), request.sequence);
    xcb_flush(connection());
}

QByteArray propertyBytes(WindowId window, xcb_atom_t property)
{
    constexpr quint32 MaxWords = 4 * 1024 * 1024;
    if (!isAddressable(window))
        return {};
    const auto reply = await(xcb_get_property_reply,
                             xcb_get_property(connection(), false, window, property, XCB_ATOM_ANY, 0, MaxWords));
    if (!reply)
        return {};
    return {static_cast<const char *>(xcb_get_property_value(reply.get())), xcb_get_property_value_length(reply.get())};
}

QVector<quint32> propertyValues(WindowId window, xcb_atom_t property)
{
    const QByteArray bytes = propertyBytes(window, property);
    const auto *first = reinterpret_cast<const quint32 *>(bytes.constData());
    return {first, first + bytes.size() / sizeof(quint32)};
}

xcb_window_t createInputWindow(xcb_window_t parent, qint16 position, quint16 size, quint32 eventMask)
{
    const xcb_window_t window = xcb_generate_id(connection());
    submit(xcb_create_window_checked(connection(), 0, window, parent, position, position, size, size, 0,
                                     XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &eventMask));
    return window;
}

xcb_client_message_event_t clientMessage(xcb_window_t window, xcb_atom_t type, std::initializer_list<quint32> values)
{
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = type;
    Q_ASSERT(values.size() <= std::size(event.data.data32));
    std::copy(values.begin(), values.end(), event.data.data32);
    return event;
}

xcb_void_cookie_t sendEvent(xcb_window_t destination, quint32 eventMask, const xcb_client_message_event_t &event)
{
    return xcb_send_event_checked(connection(), false, destination, eventMask, reinterpret_cast<const char *>(&event));
}

void askWindowManager(WindowId window, const QByteArray &request, std::initializer_list<quint32> values)
{
    if (!isAddressable(window))
        return;
    submit(sendEvent(rootWindow(), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                     clientMessage(window, atom(request), values)));
}

bool sendKey(WindowId window, xcb_key_press_event_t key)
{
    // A key event is shorter than the generic event, so its code comes from its own field.
    const bool press = eventCode(key.response_type) == XCB_KEY_PRESS;
    key.event = window;
    key.child = XCB_NONE;
    return succeeds(xcb_send_event_checked(connection(), false, window,
                                           press ? XCB_EVENT_MASK_KEY_PRESS : XCB_EVENT_MASK_KEY_RELEASE,
                                           reinterpret_cast<const char *>(&key)));
}

xcb_generic_event_t *nativeEvent(const QByteArray &eventType, void *message)
{
    return eventType == "xcb_generic_event_t" ? static_cast<xcb_generic_event_t *>(message) : nullptr;
}

} // namespace os::x11
