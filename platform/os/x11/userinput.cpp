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

} // namespace os
