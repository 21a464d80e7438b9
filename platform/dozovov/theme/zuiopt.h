#pragma once

#include <QRect>

/// Lays a control out by cutting its parts off a rectangle, which shrinks with each cut.
namespace zuiopt {

/// A box at the right edge, centred vertically.
inline QRect cutRectRight(QRect &rect, const QSize &size)
{
    rect.setWidth(rect.width() - size.width());
    return {QPoint(rect.right() + 1, rect.top() + (rect.height() - size.height()) / 2), size};
}

} // namespace zuiopt
