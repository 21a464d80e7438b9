#pragma once

#include <QRect>

/// Lays a control out by cutting its parts off a rectangle, which shrinks with each cut.
/// A length cuts a whole strip; a size cuts a strip too, and answers a box that is centred along it.
namespace zuiopt {

inline QRect calcCenterRect(const QRect &rect, const QSize &size)
{
    return {rect.topLeft() + QPoint((rect.width() - size.width()) / 2, (rect.height() - size.height()) / 2), size};
}

inline QRect calcHCenterRect(const QRect &rect, int width)
{
    return calcCenterRect(rect, {width, rect.height()});
}

inline QRect cutRectLeft(QRect &rect, int width)
{
    rect.setLeft(rect.left() + width);
    return {rect.left() - width, rect.top(), width, rect.height()};
}

inline QRect cutRectRight(QRect &rect, int width)
{
    rect.setRight(rect.right() - width);
    return {rect.right() + 1, rect.top(), width, rect.height()};
}

inline QRect cutRectTop(QRect &rect, int height)
{
    rect.setTop(rect.top() + height);
    return {rect.left(), rect.top() - height, rect.width(), height};
}

inline QRect cutRectLeft(QRect &rect, const QSize &size)
{
    return calcCenterRect(cutRectLeft(rect, size.width()), size);
}

inline QRect cutRectRight(QRect &rect, const QSize &size)
{
    return calcCenterRect(cutRectRight(rect, size.width()), size);
}

inline QRect cutRectTop(QRect &rect, const QSize &size)
{
    return calcCenterRect(cutRectTop(rect, size.height()), size);
}

} // namespace zuiopt
