#pragma once

#include <QtGlobal>

#include <xcb/xfixes.h>

#include <cstdlib>
#include <memory>

namespace test {

/// The cursor that the screen shows, as the X server numbers it: each kind of cursor that a program makes has a number
/// of its own, which the screen shows again when the program shows that cursor again.
class ScreenCursor
{
public:
    ScreenCursor()
        : m_connection(xcb_connect(nullptr, nullptr), xcb_disconnect)
    {
        std::free(xcb_xfixes_query_version_reply(
            m_connection.get(), xcb_xfixes_query_version(m_connection.get(), XCB_XFIXES_MAJOR_VERSION, 0), nullptr));
    }

    quint32 serial() const
    {
        xcb_xfixes_get_cursor_image_reply_t *image = xcb_xfixes_get_cursor_image_reply(
            m_connection.get(), xcb_xfixes_get_cursor_image(m_connection.get()), nullptr);
        const quint32 serial = image ? image->cursor_serial : 0;
        std::free(image);
        return serial;
    }

private:
    std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t *)> m_connection;
};

} // namespace test
