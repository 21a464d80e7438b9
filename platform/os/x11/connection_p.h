#pragma once

#include "windowid.h"

#include <QByteArray>
#include <QVector>

#include <cstdlib>
#include <initializer_list>
#include <memory>

#include <xcb/xcb.h>

class QWindow;

namespace os::x11 {

/// The toolkit's connection, so that our requests stay in order with its own; null without a display.
xcb_connection_t *connection();
xcb_window_t rootWindow();
xcb_atom_t atom(const QByteArray &name);
/// A time that the server has just reached, for a change of the focus or a request for activation. A change stamped
/// with no time counts as made now, and the window manager, which has not heard of now, stamps a request that comes
/// later with the time of the last event that it saw: the server takes that for an older change and refuses it. The
/// time is read from a change of a property of the screen's root window, which the window manager watches as well, and
/// the toolkit stamps its own later requests no earlier. XCB_CURRENT_TIME without a display.
xcb_timestamp_t serverTime();
/// Asks for the atoms together without waiting, so that atom() later finds each answer come. One request that waits
/// for its answer costs a round trip to the server, and a busy window manager holds the server for milliseconds.
void prefetchAtoms(std::initializer_list<const char *> names);

/// Whether there is a display and the value can name a window on it. An object's address cannot.
bool isAddressable(WindowId window);
/// The toolkit's object for a window of this process.
QWindow *ownWindow(WindowId window);
/// Whether the window is the given one of this process or one of its own windows inside it, without asking the server.
bool isOwnWindowWithin(WindowId window, WindowId ancestor);

struct Free
{
    void operator()(void *memory) const { std::free(memory); }
};
template <typename T>
using Reply = std::unique_ptr<T, Free>;

/// Waits for a reply; null when the request failed. Other processes' windows can go at any time, so that is not logged.
template <typename T, typename Cookie>
Reply<T> await(T *(*receive)(xcb_connection_t *, Cookie, xcb_generic_error_t **), Cookie cookie)
{
    xcb_generic_error_t *error = nullptr;
    Reply<T> reply(receive(connection(), cookie, &error));
    std::free(error);
    return reply;
}

/// Waits until the server has carried out a checked request.
bool succeeds(xcb_void_cookie_t request);
/// Sends a checked request on its way without caring how it ends.
void submit(xcb_void_cookie_t request);

/// Keeps other clients from moving the focus between our looking at it and our setting it.
struct ServerGrab
{
    ServerGrab() { xcb_grab_server(connection()); }
    ~ServerGrab() { submit(xcb_ungrab_server_checked(connection())); }
    ServerGrab(const ServerGrab &) = delete;
    ServerGrab &operator=(const ServerGrab &) = delete;
};

QByteArray propertyBytes(WindowId window, xcb_atom_t property);
QVector<quint32> propertyValues(WindowId window, xcb_atom_t property);

/// Creates an unmapped window that draws nothing.
xcb_window_t createInputWindow(xcb_window_t parent, qint16 position, quint16 size, quint32 eventMask = 0);

xcb_client_message_event_t clientMessage(xcb_window_t window, xcb_atom_t type, std::initializer_list<quint32> values);
xcb_void_cookie_t sendEvent(xcb_window_t destination, quint32 eventMask, const xcb_client_message_event_t &event);
void askWindowManager(WindowId window, const QByteArray &request, std::initializer_list<quint32> values);
/// Sends a key on to a window, which takes it as typed into itself.
bool sendKey(WindowId window, xcb_key_press_event_t key);

/// The X event that a native event filter was given; null for any other kind.
xcb_generic_event_t *nativeEvent(const QByteArray &eventType, void *message);

inline int eventCode(quint8 responseType)
{
    constexpr int SentByClient = 0x80;
    return responseType & ~SentByClient;
}

inline int eventCode(const xcb_generic_event_t *event)
{
    return eventCode(event->response_type);
}

} // namespace os::x11
