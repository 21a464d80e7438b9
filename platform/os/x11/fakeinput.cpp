/*
 * Turns pointer moves and clicks into XTEST requests, each waited for before the next is sent.
 */
#include "fakeinput.h"

#include "connection_p.h"

#include <xcb/xtest.h>

namespace os {

using namespace x11;

namespace {

bool fakeInput(quint8 type, quint8 detail, QPoint position = {})
{
    // A request of an extension that the server lacks would close the connection.
    const auto *extension = connection() ? xcb_get_extension_data(connection(), &xcb_test_id) : nullptr;
    // The protocol carries coordinates in 16 bits, so 40000 would wrap to -25536.
    return extension && extension->present
           && succeeds(xcb_test_fake_input_checked(connection(), type, detail, XCB_CURRENT_TIME, rootWindow(),
                                                   qint16(position.x()), qint16(position.y()), 0));
}

} // namespace

bool fakePointerMove(QPoint position)
{
    constexpr quint8 Absolute = 0;
    return fakeInput(XCB_MOTION_NOTIFY, Absolute, position);
}

bool fakeLeftClick()
{
    // The release is sent only after the server has accepted the press, so a refused press ends
    // the click.
    return fakeInput(XCB_BUTTON_PRESS, XCB_BUTTON_INDEX_1) && fakeInput(XCB_BUTTON_RELEASE, XCB_BUTTON_INDEX_1);
}

} // namespace os
