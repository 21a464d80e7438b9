#include "pointer.h"

#include "connection_p.h"

#include <QBasicTimer>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimerEvent>

namespace os {

using namespace x11;

namespace {

constexpr char MoveResizeRequest[] = "_NET_WM_MOVERESIZE";
constexpr quint32 MoveDirection = 8;
constexpr quint32 KeyboardResizeDirection = 9;
constexpr quint32 KeyboardMoveDirection = 10;
constexpr quint32 CancelDirection = 11;
constexpr quint32 FromApplication = 1;

// In the order in which the window manager numbers them.
const Qt::Edges ResizeDirections[] = {
    Qt::TopEdge | Qt::LeftEdge,     Qt::TopEdge,    Qt::TopEdge | Qt::RightEdge,   Qt::RightEdge,
    Qt::BottomEdge | Qt::RightEdge, Qt::BottomEdge, Qt::BottomEdge | Qt::LeftEdge, Qt::LeftEdge,
};

// How often the pointer is looked at once a move has been handed over, and for how long after the release a window
// manager may still take the pointer for it: a busy one reads the request late.
constexpr int ReleaseCheckMs = 16;
constexpr int LateTakeOverMs = 1500;

// Whether another client holds the pointer, as a window manager does while it moves a window. The server answers a
// grab for a window that is not mapped with the other client's grab if there is one, and refuses it otherwise, also
// where this process holds the pointer itself, as for a menu: the question takes nothing from anyone.
bool isPointerHeldElsewhere()
{
    static const xcb_window_t probe = createInputWindow(rootWindow(), -1, 1);
    const Reply<xcb_grab_pointer_reply_t> reply =
        await(xcb_grab_pointer_reply, xcb_grab_pointer(connection(), false, probe, 0, XCB_GRAB_MODE_ASYNC,
                                                       XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE, XCB_CURRENT_TIME));
    if (reply && reply->status == XCB_GRAB_STATUS_SUCCESS)
        releasePointer();
    return reply && reply->status == XCB_GRAB_STATUS_ALREADY_GRABBED;
}

// The release of the left button, as the window manager would have seen it had it held the pointer then.
void reportRelease(QPoint position)
{
    xcb_button_release_event_t release{};
    release.response_type = XCB_BUTTON_RELEASE;
    release.detail = XCB_BUTTON_INDEX_1;
    release.time = serverTime();
    release.root = release.event = rootWindow();
    release.root_x = release.event_x = qint16(position.x());
    release.root_y = release.event_y = qint16(position.y());
    release.state = XCB_BUTTON_MASK_1;
    release.same_screen = true;
    submit(xcb_send_event_checked(connection(), false, rootWindow(), XCB_EVENT_MASK_BUTTON_RELEASE,
                                  reinterpret_cast<const char *>(&release)));
}

// A window manager that reads the request for a move only after the button that it names has been released waits for
// a release that has come already, and holds the pointer and the keyboard meanwhile: no key reaches any window until
// the next click. Some ignore a cancel then, as xfwm4 does. So from the release on, for a while, one that holds the
// pointer while no button is down is told of the release. One that has taken the pointer while the button was still
// down sees the release itself, and the watch ends: a program that takes the pointer later, as one that opens a menu,
// is not to be told of a release. A press ends the watch too: the window manager sees that one.
class MissedReleaseWatch : public QObject
{
public:
    static void start()
    {
        static QPointer<MissedReleaseWatch> current;
        delete current.data();
        current = new MissedReleaseWatch;
    }

protected:
    void timerEvent(QTimerEvent *event) override
    {
        if (event->timerId() != m_timer.timerId())
            return QObject::timerEvent(event);
        const PointerState pointer = pointerState();
        const bool pressed = pointer.buttons != Qt::NoButton;
        if (!m_sinceRelease.isValid() && pressed) {
            if (isPointerHeldElsewhere())
                finish();
            return;
        }
        if (!m_sinceRelease.isValid())
            m_sinceRelease.start();
        else if (pressed || m_sinceRelease.hasExpired(LateTakeOverMs))
            return finish();
        if (isPointerHeldElsewhere()) {
            reportRelease(pointer.position);
            finish();
        }
    }

private:
    MissedReleaseWatch() { m_timer.start(ReleaseCheckMs, this); }

    void finish()
    {
        m_timer.stop();
        deleteLater();
    }

    QBasicTimer m_timer;
    QElapsedTimer m_sinceRelease;
};

bool handPointerOver(WindowId window, QPoint grip, quint32 direction)
{
    if (!isAddressable(window)
        || !propertyValues(rootWindow(), atom("_NET_SUPPORTED")).contains(atom(MoveResizeRequest)))
        return false;
    releasePointer();
    askWindowManager(window, MoveResizeRequest,
                     {quint32(grip.x()), quint32(grip.y()), direction, XCB_BUTTON_INDEX_1, FromApplication});
    if (direction != KeyboardMoveDirection && direction != KeyboardResizeDirection)
        MissedReleaseWatch::start();
    return true;
}

} // namespace

PointerState pointerState()
{
    if (!connection())
        return {};
    const auto reply = await(xcb_query_pointer_reply, xcb_query_pointer(connection(), rootWindow()));
    if (!reply)
        return {};
    PointerState state{{reply->root_x, reply->root_y}, {}};
    state.buttons.setFlag(Qt::LeftButton, reply->mask & XCB_BUTTON_MASK_1);
    state.buttons.setFlag(Qt::MiddleButton, reply->mask & XCB_BUTTON_MASK_2);
    state.buttons.setFlag(Qt::RightButton, reply->mask & XCB_BUTTON_MASK_3);
    return state;
}

void releasePointer()
{
    if (connection())
        submit(xcb_ungrab_pointer_checked(connection(), XCB_CURRENT_TIME));
}

bool startWindowMove(WindowId window, QPoint grip)
{
    return handPointerOver(window, grip, MoveDirection);
}

bool startWindowResize(WindowId window, QPoint grip, Qt::Edges edges)
{
    const auto *direction = std::find(std::begin(ResizeDirections), std::end(ResizeDirections), edges);
    return direction != std::end(ResizeDirections) && handPointerOver(window, grip, direction - ResizeDirections);
}

bool startKeyboardWindowMove(WindowId window)
{
    return handPointerOver(window, pointerState().position, KeyboardMoveDirection);
}

bool startKeyboardWindowResize(WindowId window)
{
    return handPointerOver(window, pointerState().position, KeyboardResizeDirection);
}

void cancelWindowMove(WindowId window)
{
    askWindowManager(window, MoveResizeRequest, {0, 0, CancelDirection, XCB_BUTTON_INDEX_1, FromApplication});
}

} // namespace os
