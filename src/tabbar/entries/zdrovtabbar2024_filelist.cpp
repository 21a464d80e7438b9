#include "tabbar/core/zdrovtabbar2024_p.h"

#include "util/unimplemented.h"

void ZDrovTabBar2024Private::updateTabFileListButton(int)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::ensureTabFileListButton()
{
    DROV_UNIMPLEMENTED();
}
