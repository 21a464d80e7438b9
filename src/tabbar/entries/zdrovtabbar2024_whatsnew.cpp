#include "tabbar/core/zdrovtabbar2024_p.h"

#include "util/unimplemented.h"

void ZDrovTabBar2024Private::ensureWhatsNewButton()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::onAppFirstMainWindowShown(ZDrovMainWindow *, bool)
{
    DROV_UNIMPLEMENTED();
}
