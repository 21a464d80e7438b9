#include "tabbar/core/zdrovtabbar2024_p.h"

#include "diagnostics/trace/zperfscope.h"
#include "dockpanel/utility/dockpanelconfig.h"
#include "tabbar/common/tabbarutil.h"
#include "tabbar/common/zdrovtabbarmetrics.h"
#include "util/unimplemented.h"

// Each entry appends itself, so this is their order on the screen.
void ZDrovTabBar2024Private::ensureCommercialWidgets()
{
    ZPerfScope perf("ZDrovTabBar2024Private::ensureCommercialWidgets");
    using Entry = ZDrovTabBarMetrics::Entry;
    if (metrics->isEnabled(Entry::Upgrade))
        ensureUpgradeButton();
    if (supportsOmbrelDockEntryVisible())
        ensureOmbrelPanelButton();
    q->offerOmbrelDockPanel();
    if (metrics->isEnabled(Entry::CoworkPanel))
        ensureCoworkPanelButton();
    if (metrics->isEnabled(Entry::WebIMPanel))
        ensureWebIMDockerPanelButton();
    if (metrics->isEnabled(Entry::CrossTerminal) && isCrossTerminalAvailable())
        ensureCrossTerminalButton();
    else if (metrics->isEnabled(Entry::TabFileList))
        ensureTabFileListButton();
    if (metrics->isEnabled(Entry::Mobile))
        ensureMobileButton();

    ZPerfScope appMarketPerf("tryEnsureAppMarketButton");
    if (metrics->isEnabled(Entry::AppMarket))
        ensureAppMarketButton();
}

void ZDrovTabBar2024Private::ensureAppMarketButton()
{
    DROV_UNIMPLEMENTED();
}
