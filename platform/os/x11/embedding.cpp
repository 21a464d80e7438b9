/*
 * Requests about another process's window are checked and waited for, so one that has gone
 * meanwhile gives a failure here.
 */
#include "embedding.h"

#include "connection_p.h"
#include "windows.h"

#include <xcb/xfixes.h>

namespace os {

using namespace x11;

namespace {

bool changeSaveSet(WindowId window, xcb_xfixes_save_set_mode_t mode)
{
    // The core save-set would hand the window to the window manager's frame, which is destroyed next.
    return isAddressable(window)
           && succeeds(xcb_xfixes_change_save_set_checked(connection(), mode, XCB_XFIXES_SAVE_SET_TARGET_ROOT,
                                                          XCB_XFIXES_SAVE_SET_MAPPING_UNMAP, window));
}

} // namespace

bool addToSaveSet(WindowId window)
{
    return changeSaveSet(window, XCB_XFIXES_SAVE_SET_MODE_INSERT);
}

void removeFromSaveSet(WindowId window)
{
    changeSaveSet(window, XCB_XFIXES_SAVE_SET_MODE_DELETE);
}

bool reparentWindow(WindowId window, WindowId parent)
{
    // The parent 0 skips the check, because it stands for the root window below.
    if (!isAddressable(window) || (parent && !isAddressable(parent)))
        return false;
    // The server maps a window again after moving it if it was mapped before, so it is hidden
    // first.
    setWindowShown(window, false);
    return succeeds(xcb_reparent_window_checked(connection(), window, parent ? parent : rootWindow(), 0, 0));
}

} // namespace os
