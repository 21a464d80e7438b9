#pragma once

#include <QGuiApplication>
#include <QLinearGradient>
#include <QMargins>
#include <QStyle>

/// Mirrors what was laid out from left to right, for the languages that are written the other way.
namespace ZRTLHelper {

inline Qt::LayoutDirection layoutDirection()
{
    return QGuiApplication::layoutDirection();
}

inline QRect toVisualRect(const QRect &rect, const QRect &bounds, Qt::LayoutDirection direction = layoutDirection())
{
    return QStyle::visualRect(direction, bounds, rect);
}

inline QMargins toVisualMargins(const QMargins &margins, Qt::LayoutDirection direction = layoutDirection())
{
    return direction == Qt::RightToLeft ? QMargins(margins.right(), margins.top(), margins.left(), margins.bottom())
                                        : margins;
}

inline Qt::Alignment toVisualAlignment(Qt::Alignment alignment, Qt::LayoutDirection direction = layoutDirection())
{
    return QStyle::visualAlignment(direction, alignment);
}

/// A gradient between two points of what is already mirrored; only its direction is turned round.
inline QLinearGradient toVisualLinearGradient(const QPointF &start, const QPointF &end,
                                              Qt::LayoutDirection direction = layoutDirection())
{
    return direction == Qt::RightToLeft ? QLinearGradient(end, start) : QLinearGradient(start, end);
}

} // namespace ZRTLHelper
