/*
 * Builds the commercial entries of the tab bar one after another and handles the app market button
 * from its creation to its clicks and hovers. Metrics decide which entries exist, and the ensure
 * methods put their buttons into the commercial layout. The app market button opens its panel
 * through a proxy, and the bar remembers that panel so that the next click can tell an open panel
 * from a closed one.
 */
#include "tabbar/core/zdrovtabbar2024_p.h"

#include "app/zdrovapplication.h"
#include "diagnostics/trace/zperfscope.h"
#include "dockpanel/utility/dockpanelconfig.h"
#include "mainwindow/header/zdrovcollapsablewidget.h"
#include "plugins/apps/zdrovappmarketpanelproxy.h"
#include "tabbar/common/tabbarutil.h"
#include "tabbar/common/toprightentrancehover.h"
#include "tabbar/common/zdrovtabbarmetrics.h"
#include "util/shelllog.h"
#include "util/widgets/zdrovtabfilelistbutton.h"

namespace {
constexpr char AppMarketEntryId[] = "entry/drovAppmarketBtn";
constexpr int AppMarketCursorEntry = 3;
constexpr int AppMarketIconSizeEntry = 6;
} // namespace

// Each entry appends itself, so this is their order on the screen.
void ZDrovTabBar2024Private::ensureCommercialWidgets()
{
    ZPerfScope perf("ZDrovTabBar2024Private::ensureCommercialWidgets");
    using Entry = ZDrovTabBarMetrics::Entry;
    if (metrics->isEnabled(Entry::Upgrade))
        ensureUpgradeButton();
    // This entry is gated by the bar's own check and not by a metrics flag.
    if (supportsOmbrelDockEntryVisible())
        ensureOmbrelPanelButton();
    // Offered whether or not the button above was made.
    q->offerOmbrelDockPanel();
    if (metrics->isEnabled(Entry::CoworkPanel))
        ensureCoworkPanelButton();
    if (metrics->isEnabled(Entry::WebIMPanel))
        ensureWebIMDockerPanelButton();
    // The two entries exclude each other here: the tab list gets its button if the cross terminal
    // is disabled or unavailable. If the cross terminal panel later fails to start,
    // onCrossTerminalPanelInitFailed brings the list in after all.
    if (metrics->isEnabled(Entry::CrossTerminal) && isCrossTerminalAvailable())
        ensureCrossTerminalButton();
    else if (metrics->isEnabled(Entry::TabFileList))
        ensureTabFileListButton();
    if (metrics->isEnabled(Entry::Mobile))
        ensureMobileButton();

    // Lives to the end of the function, so it times the app market step alone while the outer
    // scope still covers everything.
    ZPerfScope appMarketPerf("tryEnsureAppMarketButton");
    if (metrics->isEnabled(Entry::AppMarket))
        ensureAppMarketButton();
}

void ZDrovTabBar2024Private::ensureAppMarketButton()
{
    ZPerfScope perf("ZDrovTabBar2024Private::ensureAppMarketButton");
    if (!metrics) {
        DROV_LOG_WARNING("No metrics.");
        return;
    }
    // Makes repeated calls harmless: without it a second button and a second entry watcher would
    // be added.
    if (entries.appMarketButton)
        return;

    auto *button = new ZDrovCollapsableWidget<ZDrovTabFileListButton>(q);
    button->setObjectName("RightAppMarketBtn");
    button->setIcon(metrics->icon(ZDrovTabBarMetrics::Icon::AppMarket, button));
    button->setToolTip(metrics->text(ZDrovTabBarMetrics::Text::AppMarket));
    button->setContentsMargins({});
    button->setCursor(metrics->cursor(AppMarketCursorEntry));
    button->setIconSize(metrics->iconSize(AppMarketIconSizeEntry));
    connect(button, &QAbstractButton::clicked, this, &ZDrovTabBar2024Private::onAppMarketButtonClicked);
    connect(button, &ZDrovTabFileListButton::hover, this, &ZDrovTabBar2024Private::onAppMarketButtonHovered);
    // Stored before the insertion, so code that runs during it already finds the button among the
    // entries.
    entries.appMarketButton = button;
    insertWidget(-1, button, CommercialLayout);
    // From here on entry control can hide or show the button through the watcher's callback.
    registerEntryWatcher(AppMarketEntryId, button);
}

// A click on the button while its panel is open closes the panel, and the click finds the panel still held: it only
// forgets the panel, so that the panel stays closed.
void ZDrovTabBar2024Private::onAppMarketButtonClicked()
{
    QWidget *button = entries.appMarketButton;
    if (!button)
        return;
    if (entries.appMarketPanel) {
        entries.appMarketPanel.clear();
        return;
    }
    ZDrovAppMarketPanelProxy *proxy = ZDrovAppMarketPanelProxy::instance();
    if (!proxy)
        return;
    // The bar may be destroyed while the popup call runs; no member may be touched afterwards
    // unless this guard still holds.
    const QPointer<ZDrovTabBar2024Private> self = this;
    QObject *panel = proxy->popupAppMarketPanel(button, globalRect(button));
    if (!self)
        return;
    // A null result or an object that is no widget leaves the entry empty, and the next click
    // tries to open the panel again.
    entries.appMarketPanel = qobject_cast<QWidget *>(panel);
    if (entries.appMarketPanel)
        entries.appMarketPanel->installEventFilter(q);
}

void ZDrovTabBar2024Private::onAppMarketButtonHovered()
{
    // Without a button the window stays null, and the hover event is still posted with the fields
    // built for a null window.
    const ZDrovMainWindow *window =
        entries.appMarketButton ? ZDrovApplication::findRelativeDrovMainWindow(entries.appMarketButton) : nullptr;
    postCollectInfoEvent(TopRightEntranceHoverEvent, topRightEntranceHoverFields(window));
}
