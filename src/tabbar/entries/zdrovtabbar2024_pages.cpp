#include "tabbar/core/zdrovtabbar2024_p.h"

#include "util/unimplemented.h"

void ZDrovTabBar2024::showTemplateMarketPage()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024::clickWhatsNewButton()
{
    d->onWhatsNewButtonClicked();
}
