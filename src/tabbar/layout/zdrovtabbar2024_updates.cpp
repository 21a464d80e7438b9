#include "tabbar/core/zdrovtabbar2024_p.h"

#include "util/unimplemented.h"

void ZDrovTabBar2024Private::scheduleTask(const QString &, int, std::function<void()>)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::scheduleUpdateLayout()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::scheduleUpdateHiddenItems()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::scheduleUpdateAvailableSpace()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::scheduleEnsureCurrentTabVisible()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::updateLayout()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::updateLayoutImmediately(CurrentLayout)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::updateScrollAreaVisibility()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::updateFixedLayoutSeparatorVisibility()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::updateAvatarPlaceHolderVisibility()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::updateAvailableSpace()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::updateHiddenItems()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::onScrollAreaResized()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::onLayoutRequest()
{
    DROV_UNIMPLEMENTED();
}
