#include "tabbar/core/zdrovtabbar2024_p.h"

#include "util/unimplemented.h"

void ZDrovTabBar2024Private::ensureTemplateLibraryButton()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::ensureTemplateMarketButton()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::ensurePlexaMarketButton()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::updatePlexaMarketButtonMaximumSize()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::onDrovPlexaTabButtonCreated()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::onDrovPlexaTabButtonRemoved()
{
    DROV_UNIMPLEMENTED();
}
