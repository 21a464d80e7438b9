#include "tabbar/core/zdrovtabbar2024_p.h"

#include "tabbar/layout/zdrovscrollarea.h"
#include "util/settings/zdrovutils.h"
#include "util/unimplemented.h"
#include "zdrovtabsnapshotmanager.h"

void ZDrovTabBar2024Private::ensureSnapshotManagerSignalsConnected()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::scheduleEnsureFixedTabsRecovered()
{
    scheduleTask(Q_FUNC_INFO, 0, [this] { ensureFixedTabsRecovered(); });
}

void ZDrovTabBar2024Private::ensureFixedTabsRecovered()
{
    const auto *snapshots = ZDrovTabSnapshotManager::instance();
    if (fixedTabsRecovered || !ZDrovUtils::isRecoverFixedTabsEnabled() || !snapshots)
        return;
    if (!snapshots->isReady()) {
        scheduleEnsureFixedTabsRecovered();
        return;
    }
    recoverFixedTabs();
    fixedTabsRecovered = true;
}

void ZDrovTabBar2024Private::scheduleAdjustFlexibleArea()
{
    scheduleTask(Q_FUNC_INFO, 0, [this] {
        if (!flexibleTabsArea)
            return;
        flexibleTabsArea->adjustSize();
        flexibleTabsArea->updateGeometry();
    });
}

QList<QPointer<ZDrovTab>> ZDrovTabBar2024Private::recoverFixedTabs()
{
    DROV_UNIMPLEMENTED();
    return {};
}
