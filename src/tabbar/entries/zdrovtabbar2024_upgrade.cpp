#include "tabbar/core/zdrovtabbar2024_p.h"

#include "util/unimplemented.h"

void ZDrovTabBar2024Private::ensureUpgradeButton()
{
    DROV_UNIMPLEMENTED();
}
