#include "anchorplacement.h"

#include <QGuiApplication>
#include <QScreen>

namespace zlite {

QScreen *anchorScreen(const QRect &anchor)
{
    if (QScreen *screen = QGuiApplication::screenAt(anchor.center()))
        return screen;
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
    const int gap = plate.top() - anchor.bottom() - 1;
    QRect above = plate;
    above.moveBottom(anchor.top() - 1 - gap);
    if (above.top() < area.top())
        return false;
    plate = above;
    return true;
}

} // namespace zlite
