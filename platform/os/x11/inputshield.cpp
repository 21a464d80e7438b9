#include "inputshield.h"

#include "connection_p.h"

#include <QRegion>

#include <limits>
#include <vector>

#include <xcb/shape.h>

namespace os {

using namespace x11;

InputShield::InputShield(WindowId window)
{
    if (!isAddressable(window))
        return;
    m_cover = createInputWindow(window, 0, std::numeric_limits<qint16>::max());
    submit(xcb_map_window_checked(connection(), m_cover));
}

InputShield::~InputShield()
{
    if (isAddressable(m_cover))
        submit(xcb_destroy_window_checked(connection(), m_cover));
}

void InputShield::setArea(const QRegion &area)
{
    if (!isAddressable(m_cover))
        return;
    std::vector<xcb_rectangle_t> parts;
    for (const QRect &part : area)
        parts.push_back({qint16(part.x()), qint16(part.y()), quint16(part.width()), quint16(part.height())});
    submit(xcb_shape_rectangles_checked(connection(), XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING,
                                        XCB_CLIP_ORDERING_UNSORTED, m_cover, 0, 0, parts.size(), parts.data()));
}

void InputShield::raise()
{
    const quint32 mode = XCB_STACK_MODE_ABOVE;
    if (isAddressable(m_cover))
        submit(xcb_configure_window_checked(connection(), m_cover, XCB_CONFIG_WINDOW_STACK_MODE, &mode));
}

} // namespace os
