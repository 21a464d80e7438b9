#include "tabbar/core/zdrovtabbar2024_p.h"

#include "util/unimplemented.h"

bool ZDrovTabBar2024Private::ensurePromotionButton(const QVariantMap &)
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovTabBar2024Private::onShowStartupPopWinFinish(ZDrovMainWindow *)
{
    DROV_UNIMPLEMENTED();
}
