#pragma once

#include <QRect>

// The arithmetic of placing a main window in a work area.
namespace WindowPlacement {

/// Keeps each length of \a requested that is neither tiny nor too large for \a available, and chooses the others.
QSize fitSize(const QSize &requested, const QSize &available);
QRect centered(const QSize &size, const QRect &area);
/// Where the next window goes in a cascade that has reached \a previous.
QPoint cascaded(const QPoint &previous);
/// Takes a coordinate back to the area's start when it lies before it or leaves too little of a window in sight.
QPoint keptInSight(QPoint pos, const QRect &area);
/// Ends the rectangle at the area's right and bottom edges, where it reaches past them; one that would be left smaller
/// than a usable window there moves back into the area instead, as far as the area's top left.
QRect keptWithin(QRect rect, const QRect &area);
/// A little below and to the right of \a other, or at the area's top left when that would not fit.
QRect beside(const QRect &other, const QRect &area);

} // namespace WindowPlacement
