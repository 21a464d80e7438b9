#include "tabbar/core/zdrovtabbar2024_p.h"

#include "util/unimplemented.h"

void ZDrovTabBar2024Private::ensureSnapshotManagerSignalsConnected()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::scheduleEnsureFixedTabsRecovered()
{
    DROV_UNIMPLEMENTED();
}

QList<QPointer<ZDrovTab>> ZDrovTabBar2024Private::recoverFixedTabs()
{
    DROV_UNIMPLEMENTED();
    return {};
}
