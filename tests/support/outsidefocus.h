#pragma once

#include <xcb/xcb.h>

#include <cstdlib>

namespace test {

/// Gives a window the keyboard as another program does, the window manager among them: on a connection of its own,
/// so that this process learns no newer time of the server from it, and without the window manager's word.
inline bool giveKeyboardFromOutside(quint32 window)
{
    xcb_connection_t *other = xcb_connect(nullptr, nullptr);
    const bool given = !xcb_connection_has_error(other)
                       && !xcb_request_check(
                           other, xcb_set_input_focus_checked(other, XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME));
    xcb_disconnect(other);
    return given;
}

} // namespace test
