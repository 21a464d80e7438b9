#include "dockgeometry.h"

namespace DockGeometry {

QRect grown(const QRect &window, int width, Qt::LayoutDirection direction)
{
    width = qMax(width, 1 - window.width());
    return direction == Qt::RightToLeft ? window.adjusted(-width, 0, 0, 0) : window.adjusted(0, 0, width, 0);
}

QRect widenedOnScreen(const QRect &window, int width, const QRect &screen, Qt::LayoutDirection direction)
{
    const bool dockOnLeft = direction == Qt::RightToLeft;
    const int leftGap = qAbs(window.left() - screen.left());
    const int rightGap = qAbs(window.right() - screen.right());

    QRect target = grown(window, width, direction);
    if ((dockOnLeft ? leftGap : rightGap) >= width) {
        // There is room where the dock opens.
    } else if ((dockOnLeft ? rightGap : leftGap) >= width) {
        if (dockOnLeft)
            target.moveLeft(screen.left());
        else
            target.moveRight(screen.right());
    } else if (leftGap + rightGap >= width) {
        target.moveLeft(screen.left() + (leftGap + rightGap - width) / 2);
    } else {
        target = window;
    }
    target.moveLeft(qMax(target.left(), screen.left()));
    return target;
}

QRect withDockOnScreen(QRect window, const QRect &screen, Qt::LayoutDirection direction)
{
    if (direction == Qt::RightToLeft)
        window.moveLeft(qMax(window.left(), screen.left()));
    else
        window.moveRight(qMin(window.right(), screen.right()));
    return window;
}

QRect fittedToWorkArea(QRect window, const QRect &workArea)
{
    if (window.right() > workArea.right())
        window.moveRight(workArea.right() - 1);
    window.setLeft(qMax(window.left(), workArea.left()));
    window.setTop(qMax(window.top(), workArea.top()));
    if (window.bottom() > workArea.bottom())
        window.setBottom(workArea.bottom() - 1);
    return window;
}

} // namespace DockGeometry
