#include "windows.h"

#include "connection_p.h"

#include <QRegion>
#include <QX11Info>

#include <algorithm>
#include <vector>

#include <xcb/shape.h>

namespace os {

using namespace x11;

namespace {

enum ManagedState : quint32 { Withdrawn = 0, Normal = 1, Iconic = 3 };
enum StateChange : quint32 { RemoveState = 0, AddState = 1 };
constexpr quint32 OnBehalfOfUser = 2;

Reply<xcb_get_window_attributes_reply_t> attributes(WindowId window)
{
    if (!isAddressable(window))
        return {};
    return await(xcb_get_window_attributes_reply, xcb_get_window_attributes(connection(), window));
}

// A window manager lists a window that it takes on before it stamps the window's state, and the window is its own
// from then on: asked to show it again, it would take that for a request to restore it. One may write the list in
// stacking order only once it restacks, so the first window that it takes on stands in its other list alone.
bool isManaged(WindowId window)
{
    return propertyValues(window, atom("WM_STATE")).value(0, Withdrawn) != Withdrawn
           || propertyValues(rootWindow(), atom("_NET_CLIENT_LIST_STACKING")).contains(quint32(window))
           || propertyValues(rootWindow(), atom("_NET_CLIENT_LIST")).contains(quint32(window));
}

/// The window directly on the screen that holds the window: the window manager's frame of a managed one.
WindowId outermostWindow(WindowId window)
{
    for (WindowId parent = parentWindow(window); parent; parent = parentWindow(window))
        window = parent;
    return window;
}

/// The managed windows, back first, in the order in which the server stacks the windows that hold them.
QVector<quint32> inServerStackingOrder(const QVector<quint32> &managed)
{
    const auto tree = await(xcb_query_tree_reply, xcb_query_tree(connection(), rootWindow()));
    if (!tree)
        return managed;
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    const QVector<xcb_window_t> stacked(children, children + xcb_query_tree_children_length(tree.get()));
    QVector<std::pair<int, quint32>> placed;
    for (const quint32 window : managed)
        placed.append({int(stacked.indexOf(outermostWindow(window))), window});
    std::stable_sort(placed.begin(), placed.end(),
                     [](const auto &one, const auto &other) { return one.first < other.first; });
    QVector<quint32> backToFront;
    for (const auto &[place, window] : placed)
        backToFront.append(window);
    return backToFront;
}

bool hasState(WindowId window, const QByteArray &state)
{
    return propertyValues(window, atom("_NET_WM_STATE")).contains(atom(state));
}

void setProperty(WindowId window, xcb_atom_t property, xcb_atom_t type, const QVector<quint32> &values)
{
    submit(xcb_change_property_checked(connection(), XCB_PROP_MODE_REPLACE, window, property, type, 32, values.size(),
                                       values.constData()));
}

} // namespace

bool isWindow(WindowId window)
{
    return attributes(window) != nullptr;
}

bool isOwnWindow(WindowId window)
{
    return isOwnWindowId(window) && isWindow(window);
}

bool isOwnWindowId(WindowId window)
{
    if (!isAddressable(window))
        return false;
    const xcb_setup_t *setup = xcb_get_setup(connection());
    return (window & ~WindowId(setup->resource_id_mask)) == setup->resource_id_base;
}

qint64 windowProcessId(WindowId window)
{
    for (; window; window = parentWindow(window)) {
        if (const quint32 id = propertyValues(window, atom("_NET_WM_PID")).value(0))
            return id;
    }
    return 0;
}

QRect windowGeometry(WindowId window)
{
    if (!isAddressable(window))
        return {};
    const auto sizeRequest = xcb_get_geometry(connection(), window);
    const auto originRequest = xcb_translate_coordinates(connection(), window, rootWindow(), 0, 0);
    const auto size = await(xcb_get_geometry_reply, sizeRequest);
    const auto origin = await(xcb_translate_coordinates_reply, originRequest);
    return size && origin ? QRect(origin->dst_x, origin->dst_y, size->width, size->height) : QRect();
}

QString windowTitle(WindowId window)
{
    const QByteArray title = propertyBytes(window, atom("_NET_WM_NAME"));
    return title.isEmpty() ? QString::fromLatin1(propertyBytes(window, XCB_ATOM_WM_NAME)) : QString::fromUtf8(title);
}

WindowId parentWindow(WindowId window)
{
    if (!isAddressable(window))
        return 0;
    const auto tree = await(xcb_query_tree_reply, xcb_query_tree(connection(), window));
    return tree && tree->parent != tree->root ? tree->parent : 0;
}

WindowId topLevelWindow(WindowId window)
{
    if (!isWindow(window))
        return 0;
    while (!isManaged(window)) {
        const WindowId parent = parentWindow(window);
        if (!parent)
            break;
        window = parent;
    }
    return window;
}

bool isSameOrInside(WindowId window, WindowId ancestor)
{
    while (window && window != ancestor)
        window = parentWindow(window);
    return window != 0;
}

WindowId ownerWindow(WindowId window)
{
    return propertyValues(window, XCB_ATOM_WM_TRANSIENT_FOR).value(0);
}

void setOwnerWindow(WindowId window, WindowId owner)
{
    if (!isAddressable(window))
        return;
    if (isAddressable(owner))
        setProperty(window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, {quint32(owner)});
    else
        submit(xcb_delete_property_checked(connection(), window, XCB_ATOM_WM_TRANSIENT_FOR));
}

QVector<WindowId> windowsInStackingOrder()
{
    QVector<quint32> backToFront = propertyValues(rootWindow(), atom("_NET_CLIENT_LIST_STACKING"));
    // Until a window manager that writes the stacking order only as it restacks has done so, its other list names
    // windows that this one lacks: the server's stacking of their frames says where they stand.
    const QVector<quint32> managed = propertyValues(rootWindow(), atom("_NET_CLIENT_LIST"));
    if (std::any_of(managed.begin(), managed.end(), [&](quint32 window) { return !backToFront.contains(window); }))
        backToFront = inServerStackingOrder(managed);
    return {backToFront.rbegin(), backToFront.rend()};
}

WindowId findWindowByTitle(const QString &title)
{
    const QVector<WindowId> windows = windowsInStackingOrder();
    for (const WindowId window : windows) {
        if (windowTitle(window) == title)
            return window;
    }
    return 0;
}

WindowId findWindowByClass(const QString &className)
{
    const QVector<WindowId> windows = windowsInStackingOrder();
    for (const WindowId window : windows) {
        const WindowClass found = windowClass(window);
        if (found.name == className || found.instance == className)
            return window;
    }
    return 0;
}

bool isWindowVisible(WindowId window)
{
    const auto reply = attributes(window);
    return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

bool isWindowShown(WindowId window)
{
    const auto reply = attributes(window);
    return reply && (reply->map_state != XCB_MAP_STATE_UNMAPPED || isManaged(window));
}

bool isWindowMinimized(WindowId window)
{
    return hasState(window, "_NET_WM_STATE_HIDDEN");
}

void setWindowShown(WindowId window, bool shown)
{
    if (isAddressable(window))
        submit(shown ? xcb_map_window_checked(connection(), window) : xcb_unmap_window_checked(connection(), window));
}

bool remindWindowManager(WindowId window)
{
    const auto reply = attributes(window);
    if (!reply || reply->map_state != XCB_MAP_STATE_UNMAPPED || isManaged(window))
        return false;
    // The window manager redirects the new request as it did the first, and so hears of the window again.
    submit(xcb_map_window_checked(connection(), window));
    return true;
}

WindowId activeWindow()
{
    return propertyValues(rootWindow(), atom("_NET_ACTIVE_WINDOW")).value(0);
}

void activateWindow(WindowId window)
{
    // The time of our last input would be older than the user's last input elsewhere, and the request refused.
    if (isAddressable(window))
        askWindowManager(window, "_NET_ACTIVE_WINDOW", {OnBehalfOfUser, serverTime()});
}

void minimizeWindow(WindowId window)
{
    askWindowManager(window, "WM_CHANGE_STATE", {Iconic});
}

void raiseWindow(WindowId window)
{
    if (!isAddressable(window))
        return;
    if (propertyValues(rootWindow(), atom("_NET_SUPPORTED")).contains(atom("_NET_RESTACK_WINDOW"))) {
        askWindowManager(window, "_NET_RESTACK_WINDOW", {OnBehalfOfUser, XCB_NONE, XCB_STACK_MODE_ABOVE});
        return;
    }
    // A window manager without the request still takes a change of a window's own stacking as one.
    const quint32 above = XCB_STACK_MODE_ABOVE;
    submit(xcb_configure_window_checked(connection(), window, XCB_CONFIG_WINDOW_STACK_MODE, &above));
}

bool isWindowTopmost(WindowId window)
{
    return hasState(window, "_NET_WM_STATE_ABOVE");
}

bool setWindowTopmost(WindowId window, bool topmost)
{
    if (!isWindow(window))
        return false;
    const xcb_atom_t above = atom("_NET_WM_STATE_ABOVE");
    if (!isManaged(window)) {
        // Until the window manager takes a window over, its owner writes the states.
        QVector<quint32> states = propertyValues(window, atom("_NET_WM_STATE"));
        states.removeAll(above);
        if (topmost)
            states.append(above);
        setProperty(window, atom("_NET_WM_STATE"), XCB_ATOM_ATOM, states);
    }
    askWindowManager(window, "_NET_WM_STATE", {topmost ? AddState : RemoveState, above, XCB_NONE, OnBehalfOfUser});
    return true;
}

WindowId focusWindow()
{
    if (!connection())
        return 0;
    const auto reply = await(xcb_get_input_focus_reply, xcb_get_input_focus(connection()));
    return reply && isAddressable(reply->focus) ? reply->focus : 0;
}

bool setFocusWindow(WindowId window)
{
    return isAddressable(window)
           && succeeds(xcb_set_input_focus_checked(connection(), XCB_INPUT_FOCUS_PARENT, window, serverTime()));
}

void refuseKeyboardOffers(WindowId window)
{
    if (!isOwnWindow(window))
        return;
    const xcb_atom_t protocols = atom("WM_PROTOCOLS");
    QVector<quint32> listed = propertyValues(window, protocols);
    if (listed.removeAll(atom("WM_TAKE_FOCUS")) > 0)
        setProperty(window, protocols, XCB_ATOM_ATOM, listed);
}

bool takesKeyboardOffers(WindowId window)
{
    return propertyValues(window, atom("WM_PROTOCOLS")).contains(atom("WM_TAKE_FOCUS"));
}

WindowId keyboardArrival(const QByteArray &eventType, void *message)
{
    const xcb_generic_event_t *event = nativeEvent(eventType, message);
    if (!event || eventCode(event) != XCB_FOCUS_IN)
        return 0;
    const auto *change = reinterpret_cast<const xcb_focus_in_event_t *>(event);
    // The keyboard that comes back from a window inside, or at the end of a grab, was here already; the pointer's is no
    // keyboard that anybody gave.
    const bool fromOutside = change->detail == XCB_NOTIFY_DETAIL_ANCESTOR || change->detail == XCB_NOTIFY_DETAIL_VIRTUAL
                             || change->detail == XCB_NOTIFY_DETAIL_NONLINEAR
                             || change->detail == XCB_NOTIFY_DETAIL_NONLINEAR_VIRTUAL;
    const bool given = change->mode == XCB_NOTIFY_MODE_NORMAL || change->mode == XCB_NOTIFY_MODE_WHILE_GRABBED;
    return fromOutside && given && isOwnWindowId(change->event) ? change->event : 0;
}

WindowId keyboardGivenTo(const QByteArray &eventType, void *message)
{
    const xcb_generic_event_t *event = nativeEvent(eventType, message);
    if (!event)
        return 0;
    if (eventCode(event) == XCB_FOCUS_IN) {
        const auto *change = reinterpret_cast<const xcb_focus_in_event_t *>(event);
        return change->detail == XCB_NOTIFY_DETAIL_POINTER ? 0 : change->event;
    }
    if (eventCode(event) == XCB_CLIENT_MESSAGE) {
        // The toolkit takes a request for a window's activation that the window manager passes on to the window, its
        // own request among them, for the activation itself.
        const auto *request = reinterpret_cast<const xcb_client_message_event_t *>(event);
        if (request->format == 32 && request->type == atom("_NET_ACTIVE_WINDOW"))
            return request->window;
    }
    return 0;
}

bool isKeyboardWithNobody()
{
    const auto focus = await(xcb_get_input_focus_reply, xcb_get_input_focus(connection()));
    if (!focus || focus->focus == XCB_NONE || focus->focus == XCB_INPUT_FOCUS_POINTER_ROOT
        || focus->focus == rootWindow())
        return true;
    // The window that the window manager names on the root belongs to its own connection, as its other windows do.
    const xcb_window_t manager = propertyValues(rootWindow(), atom("_NET_SUPPORTING_WM_CHECK")).value(0);
    const quint32 ownerBits = ~xcb_get_setup(connection())->resource_id_mask;
    return manager && (focus->focus & ownerBits) == (manager & ownerBits);
}

WindowId mappedWindow(const QByteArray &eventType, void *message)
{
    const xcb_generic_event_t *event = nativeEvent(eventType, message);
    if (!event || eventCode(event) != XCB_MAP_NOTIFY)
        return 0;
    const xcb_window_t window = reinterpret_cast<const xcb_map_notify_event_t *>(event)->window;
    return isOwnWindowId(window) ? window : 0;
}

WindowId keyEventWindow(const QByteArray &eventType, void *message)
{
    const xcb_generic_event_t *event = nativeEvent(eventType, message);
    if (!event || (eventCode(event) != XCB_KEY_PRESS && eventCode(event) != XCB_KEY_RELEASE))
        return 0;
    const xcb_window_t window = reinterpret_cast<const xcb_key_press_event_t *>(event)->event;
    return isOwnWindowId(window) ? window : 0;
}

void redirectKeyEvent(const QByteArray &eventType, void *message, WindowId window)
{
    if (keyEventWindow(eventType, message) && isOwnWindowId(window))
        reinterpret_cast<xcb_key_press_event_t *>(nativeEvent(eventType, message))->event = xcb_window_t(window);
}

bool isActiveWindowChange(const QByteArray &eventType, void *message)
{
    const xcb_generic_event_t *event = nativeEvent(eventType, message);
    if (!event || eventCode(event) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto *change = reinterpret_cast<const xcb_property_notify_event_t *>(event);
    return change->window == rootWindow() && change->atom == atom("_NET_ACTIVE_WINDOW");
}

WindowClass windowClass(WindowId window)
{
    const QByteArrayList parts = propertyBytes(window, XCB_ATOM_WM_CLASS).split('\0');
    return {QString::fromLatin1(parts.value(0)), QString::fromLatin1(parts.value(1))};
}

void setWindowClass(WindowId window, const WindowClass &windowClass)
{
    if (!isAddressable(window))
        return;
    const QByteArray value = windowClass.instance.toLatin1() + '\0' + windowClass.name.toLatin1() + '\0';
    submit(xcb_change_property_checked(connection(), XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING,
                                       8, value.size(), value.constData()));
}

QVector<quint32> setFixedSizeFrame(WindowId window, bool minimisable)
{
    if (!isAddressable(window))
        return {};
    // The window manager's hints of the old window managers of X: flags, functions, decorations, input mode, status.
    constexpr quint32 HasFunctions = 1;
    constexpr quint32 HasDecorations = 2;
    constexpr quint32 All = 1;
    constexpr quint32 AllFunctions = 0x3e;
    constexpr quint32 ResizeFunction = 2;
    constexpr quint32 MinimiseFunction = 8;
    constexpr quint32 MaximiseFunction = 16;
    constexpr quint32 AllDecorations = 0x7e;
    constexpr quint32 ResizeHandles = 4;
    constexpr quint32 MinimiseButton = 32;
    constexpr quint32 MaximiseButton = 64;
    const xcb_atom_t hints = atom("_MOTIF_WM_HINTS");
    const QVector<quint32> before = propertyValues(window, hints);
    QVector<quint32> values = before;
    values.resize(5);
    // What is not given is all; "all" with some named is all but those.
    const auto explicitSet = [&](quint32 given, quint32 value, quint32 every) {
        if (!(values[0] & given))
            return every;
        return value & All ? every & ~value : value & every;
    };
    quint32 functions = explicitSet(HasFunctions, values[1], AllFunctions) & ~(ResizeFunction | MaximiseFunction);
    quint32 decorations = explicitSet(HasDecorations, values[2], AllDecorations) & ~(ResizeHandles | MaximiseButton);
    if (!minimisable) {
        functions &= ~MinimiseFunction;
        decorations &= ~MinimiseButton;
    }
    values[0] |= HasFunctions | HasDecorations;
    values[1] = functions;
    values[2] = decorations;
    setProperty(window, hints, hints, values);
    return before;
}

void restoreFrameHints(WindowId window, const QVector<quint32> &hints)
{
    if (!isAddressable(window))
        return;
    const xcb_atom_t property = atom("_MOTIF_WM_HINTS");
    if (hints.isEmpty())
        submit(xcb_delete_property_checked(connection(), window, property));
    else
        setProperty(window, property, property, hints);
}

bool setWindowDisplayAffinity(WindowId window, DisplayAffinity affinity)
{
    return isWindow(window) && affinity == DisplayAffinity::None;
}

void setPointerArea(WindowId window, const QRegion &area)
{
    if (!isAddressable(window))
        return;
    std::vector<xcb_rectangle_t> parts;
    for (const QRect &part : area)
        parts.push_back({qint16(part.x()), qint16(part.y()), quint16(part.width()), quint16(part.height())});
    submit(xcb_shape_rectangles_checked(connection(), XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, XCB_CLIP_ORDERING_UNSORTED,
                                        window, 0, 0, parts.size(), parts.data()));
}

void letPointerThrough(WindowId window)
{
    setPointerArea(window, {});
}

bool isCompositorPresent()
{
    return connection() && QX11Info::isCompositingManagerRunning();
}

void setWindowShape(WindowId window, const QRegion &area)
{
    if (!isAddressable(window))
        return;
    if (area.isEmpty()) {
        submit(xcb_shape_mask_checked(connection(), XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, window, 0, 0,
                                      XCB_PIXMAP_NONE));
        return;
    }
    std::vector<xcb_rectangle_t> parts;
    parts.reserve(area.rectCount());
    for (const QRect &part : area)
        parts.push_back({qint16(part.x()), qint16(part.y()), quint16(part.width()), quint16(part.height())});
    submit(xcb_shape_rectangles_checked(connection(), XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING,
                                        XCB_CLIP_ORDERING_UNSORTED, window, 0, 0, parts.size(), parts.data()));
}

QRegion windowShape(WindowId window)
{
    if (!isAddressable(window))
        return {};
    const auto reply =
        await(xcb_shape_get_rectangles_reply, xcb_shape_get_rectangles(connection(), window, XCB_SHAPE_SK_BOUNDING));
    if (!reply)
        return {};
    QRegion area;
    const xcb_rectangle_t *parts = xcb_shape_get_rectangles_rectangles(reply.get());
    for (int i = 0; i < xcb_shape_get_rectangles_rectangles_length(reply.get()); ++i)
        area += QRect(parts[i].x, parts[i].y, parts[i].width, parts[i].height);
    return area;
}

QImage captureWindow(WindowId window)
{
    // The server refuses to read what lies outside the screen.
    const QRect geometry = windowGeometry(window);
    const QRect readable = (geometry & windowGeometry(rootWindow())).translated(-geometry.topLeft());
    if (readable.isEmpty())
        return {};
    const auto reply =
        await(xcb_get_image_reply, xcb_get_image(connection(), XCB_IMAGE_FORMAT_Z_PIXMAP, window, readable.x(),
                                                 readable.y(), readable.width(), readable.height(), ~0u));
    constexpr int BytesPerPixel = 4;
    const int bytesPerLine = readable.width() * BytesPerPixel;
    const bool trueColor = reply && (reply->depth == 24 || reply->depth == 32);
    if (!trueColor || xcb_get_image_data_length(reply.get()) != bytesPerLine * readable.height())
        return {};

    QImage image(geometry.size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    const auto *source = reinterpret_cast<const QRgb *>(xcb_get_image_data(reply.get()));
    for (int y = readable.top(); y <= readable.bottom(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = readable.left(); x <= readable.right(); ++x)
            line[x] = *source++ | qRgb(0, 0, 0);
    }
    return image;
}

} // namespace os
