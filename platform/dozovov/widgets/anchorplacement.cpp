/*
 * Works out on which screen a window beside an anchor opens and where it fits there. The functions
 * only compute with rectangles in global coordinates; the caller moves the window.
 */
#include "anchorplacement.h"

#include <QGuiApplication>
#include <QScreen>

namespace zlite {

QScreen *anchorScreen(const QRect &anchor)
{
    if (QScreen *screen = QGuiApplication::screenAt(anchor.center()))
        return screen;
    // Starting from an area of zero, an anchor outside every screen leaves this null; on a tie the
    // first screen listed wins.
    QScreen *most = nullptr;
    qint64 mostShown = 0;
    for (QScreen *screen : QGuiApplication::screens()) {
        const QRect shown = screen->geometry() & anchor;
        const qint64 area = qint64(shown.width()) * shown.height();
        if (shown.isValid() && area > mostShown) {
            mostShown = area;
            most = screen;
        }
    }
    return most;
}

bool openAboveIfNoRoomBelow(const QRect &anchor, QRect &plate, const QRect &area)
{
    if (plate.bottom() <= area.bottom() || plate.top() <= anchor.bottom())
        return false;
    // QRect's bottom is its last row, hence the 1: with an anchor on rows 80 to 99 and a plate
    // from row 104, the gap is 4 and the plate's bottom moves to row 75.
    const int gap = plate.top() - anchor.bottom() - 1;
    QRect above = plate;
    above.moveBottom(anchor.top() - 1 - gap);
    if (above.top() < area.top())
        return false;
    plate = above;
    return true;
}

QRect keptWithin(QRect window, const QRect &area)
{
    if (area.isEmpty())
        return window;
    // Cut to size first, as qBound() needs its lower limit to be no greater than its upper one.
    window.setSize(window.size().boundedTo(area.size()));
    window.moveLeft(qBound(area.left(), window.left(), area.right() + 1 - window.width()));
    window.moveTop(qBound(area.top(), window.top(), area.bottom() + 1 - window.height()));
    return window;
}

QRect screenAreaOf(const QRect &window)
{
    const QScreen *screen = anchorScreen(window);
    return screen ? screen->availableGeometry() : QRect();
}

} // namespace zlite
