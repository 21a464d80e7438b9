#include "tabbar/core/zdrovtabbar2024_p.h"

#include "util/unimplemented.h"

void ZDrovTabBar2024Private::ensureEduWorkBenchButton()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::ensureGovAffairsButton()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::ensureCuravelButton()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::updateGovAffairsButton()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::updateCuravelButton()
{
    DROV_UNIMPLEMENTED();
}
