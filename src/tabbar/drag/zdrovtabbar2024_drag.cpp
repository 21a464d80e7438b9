#include "tabbar/core/zdrovtabbar2024_p.h"

#include "util/unimplemented.h"

void ZDrovTabBar2024Private::ensureDragSupport()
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
