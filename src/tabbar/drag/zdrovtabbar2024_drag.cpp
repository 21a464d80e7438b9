#include "tabbar/core/zdrovtabbar2024_p.h"

#include "util/unimplemented.h"

void ZDrovTabBar2024Private::ensureDragSupport()
{
    DROV_UNIMPLEMENTED();
}

std::optional<QPoint> ZDrovTabBar2024Private::dragPosition() const
{
    DROV_UNIMPLEMENTED();
    return std::nullopt;
}

void ZDrovTabBar2024Private::scheduleDragMove()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::notifyDragSupportOfTitle(ZDrovTab *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::onTabDragStateChanged(ZDrovTab *, ZDrovTabBar2024::DragState)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::onTabMoved(ZDrovTab *)
{
    DROV_UNIMPLEMENTED();
}
