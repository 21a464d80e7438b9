#include "zdrovtabbar2024_p.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "diagnostics/trace/zperfscope.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "dozovov/core/inputaids.h"
#include "dozovov/input/ztabfocuschain.h"
#include "mainwindow/window/zdrovcentralsubpages.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/model/zdrovsubpage.h"
#include "resourcemanagement/host/zdrovprocesshost.h"
#include "tabbar/layout/zdrovtabsview.h"
#include "tabs/buttons/zdrovnewtabbutton.h"
#include "tabs/tab/zdrovtab.h"
#include "zrt/zcmc.h"

namespace {

using Bar = ZDrovTabBar2024;
using Private = ZDrovTabBar2024Private;

bool isOstrelEdition()
{
    return zrt::zcmc::boolValue("CommercialCategory", "isOstrelVersion");
}

/// A sub page on its way to another window gets its tab there.
bool isSettled(const ZDrovSubPage *subPage)
{
    return subPage && !subPage->isIndividualWindowTransferring();
}

} // namespace

void ZDrovTabBar2024Private::connectOwnSignals()
{
    // The rest of the shell hears of each step before the bar's own handlers run.
    connect(q, &Bar::tabAboutToBeRemoved, q, &Bar::tabAboutToRemove);
    connect(q, &Bar::tabRemoved, q, &Bar::tabRemoveFinished);
    connect(q, &Bar::tabMoved, q, &Bar::tabMoveFinished);
    connect(q, &Bar::tabActivated, q, &Bar::currentTabChanged);
    connect(q, &Bar::tabLockStateChanged, q, &Bar::tabLockChanged);
    connect(q, &Bar::tabRemoved, q, &Bar::tabCountChanged);

    connect(q, &Bar::tabAdded, this, &Private::onTabAdded);
    connect(q, &Bar::tabAboutToBeActivated, this, &Private::onTabAboutToBeActivated);
    connect(q, &Bar::tabActivated, this, &Private::onTabActivated);
    connect(q, &Bar::tabAboutToBeRemoved, this, &Private::onTabAboutToBeRemoved);
    // Made once for the bar rather than once for each of its tabs, so that a move or a drag step is handled once.
    connect(q, &Bar::tabMoved, this, &Private::onTabMoved);
    connect(q, &Bar::tabDragStateChanged, this, &Private::onTabDragStateChanged);
    connect(q, &Bar::tabVisibleChanged, this, [this](ZDrovTab *tab) {
        updateLayoutImmediately(layoutOf(tab) == FixedLayout ? FixedLayout : FlexibleLayout);
    });
}

void ZDrovTabBar2024Private::connectServices()
{
    using Sdk = zacctoutsdk::ZAccountSdkProxy;
    if (const Sdk *sdk = drovApp->getAccountSDK()) {
        for (const auto signal : {&Sdk::currentAccountChanged, &Sdk::accountInfoReady})
            connect(sdk, signal, this, [this] { q->onLoginStatusChanged(); });
    }
    if (const ZDrovCloudSvrProxy *cloud = drovApp->cloudService())
        connect(cloud, &ZDrovCloudSvrProxy::sigCooperationStatusChanged, this,
                [this] { cooperationCallbacks.runAll(); });
    if (const ZDrovProcessHost *host = drovApp->processHost()) {
        connect(host, &ZDrovProcessHost::requestChangeTabReAttachEnable, this,
                [this](qint64 winId, qint64 id, const QString &fullPath) {
                    q->onChangeTabReattachEnableRequested(winId, id, fullPath);
                });
    }
}

void ZDrovTabBar2024Private::ensureApplicationSignalsConnected(ZDrovApplication *application)
{
    ZPerfScope perf("ZDrovTabBar2024Private::ensureApplicationSignalsConnected");
    if (!application || itemPropertiesMap.value(application).isWired())
        return;

    auto &connections = itemPropertiesMap[application].connections;
    connections << connect(application, &ZDrovApplication::mainWindowAdded, this, [=](ZDrovMainWindow *window) {
        if (application->mainWindows().size() < 2)
            onAppFirstMainWindowShown(window, false);
    });
    if (!isOstrelEdition()) {
        connections << connect(application, &ZDrovApplication::firstMainwindowShown, this,
                               [this](ZDrovMainWindow *window) { onAppFirstMainWindowShown(window, true); });
    }
}

void ZDrovTabBar2024Private::ensureMainWindowSignalsConnected(ZDrovMainWindow *window)
{
    ZPerfScope perf("ZDrovTabBar2024Private::ensureMainWindowSignalsConnected");
    if (!window || itemPropertiesMap.value(window).isWired())
        return;

    auto &connections = itemPropertiesMap[window].connections;
    connections << connect(window, &ZDrovMainWindow::sigShortCutNewTabTrigger, this,
                           &Private::onShortCutNewTabTriggered);
    if (isOstrelEdition()) {
        connections << connect(window, &ZDrovMainWindow::sigShowStartupPopWinFinish, this,
                               &Private::onShowStartupPopWinFinish, Qt::QueuedConnection);
    }
}

void ZDrovTabBar2024Private::ensureSubPagesSignalsConnected(ZDrovSubPages *subPages)
{
    if (!subPages)
        return;

    if (const auto *central = qobject_cast<ZDrovCentralSubPages *>(subPages)) {
        connect(central, &ZDrovCentralSubPages::subPageAdded, this,
                [this](ZDrovSubPage *subPage, int strategy, ZDrovSubPage *related) {
                    if (isSettled(subPage))
                        onSubPageAdded(subPage, strategy, related);
                });
        connect(central, &ZDrovCentralSubPages::subPageInserted, this, [this](int index, ZDrovSubPage *subPage) {
            if (isSettled(subPage))
                q->addPage(index, subPage);
        });
    }
    connect(subPages, &ZDrovSubPages::subPageRemoved, this, [this](ZDrovSubPage *subPage) {
        if (subPage)
            q->removeSubPage(subPage);
    });
    connect(subPages, &ZDrovSubPages::subPageActivated, this, [this](ZDrovSubPage *subPage) {
        if (isSettled(subPage))
            pendingActivation.onSubPageActivated(subPage);
    });
}

void ZDrovTabBar2024Private::onSubPageAdded(ZDrovSubPage *subPage, int strategy, ZDrovSubPage *related)
{
    ZDrovTab *opener = tabTable.liveTab(related ? related->getTab() : nullptr);
    if (opener && strategy != ZDrovPage::ActivateNone)
        openedTabsMap.clear();

    ZDrovTab *tab = opener ? q->insertPage(indexAfterOpener(opener), subPage, layoutOf(opener))
                           : q->insertPage(-1, subPage, FlexibleLayout);
    if (!tab)
        return;

    // A new tab joins the group of the tab that it was opened from: the next one opened from there in the background
    // follows it, and closing it hands over to a tab of that group (activateNextTabOnRemoval). A tab opened from
    // outside the groups, or a sub page that took over its opener's tab, starts them afresh.
    if (tab == opener || !openedTabsMap.contains(opener))
        openedTabsMap.clear();
    if (opener)
        openedTabsMap.add(opener, tab);
}

int ZDrovTabBar2024Private::indexAfterOpener(ZDrovTab *opener) const
{
    const QList<ZDrovTab *> tabs = q->tabsOf(layoutOf(opener));
    int index = tabs.indexOf(opener) + 1;
    if (!openedTabsMap.isOpener(opener))
        return index;

    // Past the tabs opened from it before; the opener itself is no child of its own, except for one that a sub page
    // took over.
    const QList<ZDrovTab *> children = openedTabsMap.childrenOf(opener);
    while (index < tabs.size() && children.contains(tabs.at(index)))
        ++index;
    return index < tabs.size() ? index : -1;
}

void ZDrovTabBar2024Private::ensureTabFocusChain()
{
    if (!dozovov::isAccessibilityKeyboardEnabled() || tabFocusChain)
        return;
    // The views and the new-tab button have to exist to be chained.
    subLayout(FlexibleLayout);
    tabFocusChain = new ZTabFocusChain(q, false);
    tabFocusChain->load({fixedTabsView, flexibleTabsView, newTabButton, entries.templateMarketButton,
                         entries.betaButton, entries.upgradeButton, entries.ombrelPanelButton,
                         entries.coworkPanelButton, entries.webIMPanelButton, entries.crossTerminalButton,
                         entries.tabFileListButton, entries.mobileButton, entries.appMarketButton});
}
