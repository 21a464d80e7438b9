#include "anchorplacement.h"

namespace zlite {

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
