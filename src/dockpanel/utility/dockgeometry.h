#pragma once

#include <QRect>

// The arithmetic of making room for the dock, which lies on the right, or on the left in a right-to-left layout.
namespace DockGeometry {

/// \a window with \a width more on the dock's side; a negative width narrows it, to one pixel at the least.
QRect grown(const QRect &window, int width, Qt::LayoutDirection direction);
/// \a window made \a width wider and moved as far as it takes to stay on \a screen; not widened when that lacks the
/// room.
QRect widenedOnScreen(const QRect &window, int width, const QRect &screen, Qt::LayoutDirection direction);
/// \a window moved so that its dock side does not reach beyond \a screen.
QRect withDockOnScreen(QRect window, const QRect &screen, Qt::LayoutDirection direction);
/// Moves \a window in from the right of \a workArea and cuts off what lies beyond its other sides.
QRect fittedToWorkArea(QRect window, const QRect &workArea);

} // namespace DockGeometry
