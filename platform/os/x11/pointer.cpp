#include "pointer.h"

#include "connection_p.h"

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

bool handPointerOver(WindowId window, QPoint grip, quint32 direction)
{
    if (!isAddressable(window)
        || !propertyValues(rootWindow(), atom("_NET_SUPPORTED")).contains(atom(MoveResizeRequest)))
        return false;
    releasePointer();
    askWindowManager(window, MoveResizeRequest,
                     {quint32(grip.x()), quint32(grip.y()), direction, XCB_BUTTON_INDEX_1, FromApplication});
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
