/*
 * Keeps one 32-bit number per window as a property on the X server, where other processes can
 * reach it.
 */
#include "userdata.h"

#include "connection_p.h"

namespace os {
namespace {

constexpr char UserDataProperty[] = "_ARDO_USER_DATA";

} // namespace

quint32 windowUserData(WindowId window)
{
    // A missing property gives an empty list and so 0, the same as a stored 0.
    return x11::isAddressable(window) ? x11::propertyValues(window, x11::atom(UserDataProperty)).value(0) : 0;
}

void setWindowUserData(WindowId window, quint32 value)
{
    if (!x11::isAddressable(window))
        return;
    x11::submit(xcb_change_property_checked(x11::connection(), XCB_PROP_MODE_REPLACE, xcb_window_t(window),
                                            x11::atom(UserDataProperty), XCB_ATOM_CARDINAL, 32, 1, &value));
}

} // namespace os
