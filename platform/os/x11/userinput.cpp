#include "userinput.h"

#include "connection_p.h"

#include <cstring>

namespace os {

using namespace x11;

namespace {

constexpr char InputExtension[] = "XInputExtension";

/// The events of version 2 of the input extension that begin or end a press.
enum InputEvent {
    KeyPress = 2,
    KeyRelease = 3,
    ButtonPress = 4,
    ButtonRelease = 5,
    TouchBegin = 18,
    TouchEnd = 20,
};

/// The toolkit has asked for the extension already, so the server answers at once.
int inputExtensionOpcode()
{
    static const int opcode = [] {
        const auto reply = await(xcb_query_extension_reply,
                                 xcb_query_extension(connection(), std::strlen(InputExtension), InputExtension));
        return reply && reply->present ? int(reply->major_opcode) : -1;
    }();
    return opcode;
}

/// An event of the input extension carries its time after its type and its device.
constexpr size_t InputEventTimeOffset = 12;
/// And the window that it is reported at after its detail and the root.
constexpr size_t InputEventWindowOffset = 24;

bool isPressOrRelease(const xcb_ge_generic_event_t *event)
{
    switch (event->event_type) {
    case KeyPress:
    case KeyRelease:
    case ButtonPress:
    case ButtonRelease:
    case TouchBegin:
    case TouchEnd:
        return event->extension == inputExtensionOpcode();
    default:
        return false;
    }
}

} // namespace

bool isUserPressOrRelease(const QByteArray &eventType, void *message)
{
    const xcb_generic_event_t *event = nativeEvent(eventType, message);
    switch (event ? eventCode(event) : 0) {
    case XCB_KEY_PRESS:
    case XCB_KEY_RELEASE:
    case XCB_BUTTON_PRESS:
    case XCB_BUTTON_RELEASE:
        return true;
    case XCB_GE_GENERIC:
        return isPressOrRelease(reinterpret_cast<const xcb_ge_generic_event_t *>(event));
    default:
        return false;
    }
}

quint32 userInputTime(const QByteArray &eventType, void *message)
{
    if (!isUserPressOrRelease(eventType, message))
        return 0;
    const xcb_generic_event_t *event = nativeEvent(eventType, message);
    // A button's press and release are laid out as a key's.
    if (eventCode(event) != XCB_GE_GENERIC)
        return reinterpret_cast<const xcb_key_press_event_t *>(event)->time;
    xcb_timestamp_t time = 0;
    std::memcpy(&time, reinterpret_cast<const char *>(event) + InputEventTimeOffset, sizeof time);
    return time;
}

WindowId userPressWindow(const QByteArray &eventType, void *message)
{
    const xcb_generic_event_t *event = nativeEvent(eventType, message);
    if (!event)
        return 0;
    if (eventCode(event) == XCB_BUTTON_PRESS)
        return reinterpret_cast<const xcb_button_press_event_t *>(event)->event;
    if (eventCode(event) != XCB_GE_GENERIC)
        return 0;
    const auto *generic = reinterpret_cast<const xcb_ge_generic_event_t *>(event);
    if (generic->extension != inputExtensionOpcode()
        || (generic->event_type != ButtonPress && generic->event_type != TouchBegin))
        return 0;
    xcb_window_t window = 0;
    std::memcpy(&window, reinterpret_cast<const char *>(event) + InputEventWindowOffset, sizeof window);
    return window;
}

} // namespace os
