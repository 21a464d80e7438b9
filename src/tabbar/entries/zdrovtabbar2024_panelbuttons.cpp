#include "tabbar/core/zdrovtabbar2024_p.h"

#include "util/unimplemented.h"

void ZDrovTabBar2024Private::onDrovCoworkTabButtonCreated()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::onDrovCoworkTabButtonRemoved()
{
    DROV_UNIMPLEMENTED();
}
