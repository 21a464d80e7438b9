#include "tabbar/core/zdrovtabbar2024_p.h"

#include "util/unimplemented.h"

void ZDrovTabBar2024Private::ensureMobileButton()
{
    DROV_UNIMPLEMENTED();
}
