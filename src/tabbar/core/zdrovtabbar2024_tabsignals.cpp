/*
 * Ties each tab to the bar and answers what the tab reports. Connections and the event filter are
 * recorded per object in itemPropertiesMap, so that wiring happens once and can be undone when the
 * tab is taken out. The handlers pass the signals on as the bar's own, move a tab whose lock
 * changed, and keep snapshots, drag support and layout up to date. Work that has to wait is queued
 * for the next layout.
 */
#include "zdrovtabbar2024_p.h"

#include "diagnostics/trace/zperfscope.h"
#include "pages/model/zdrovsubpage.h"
#include "tabbar/snapshot/zdrovtabsnapshotmanager.h"
#include "tabs/tab/zdrovtab.h"
#include "util/settings/zdrovutils.h"
#include "util/shelllog.h"

void ZDrovTabBar2024Private::ensureTabSignalsConnected(ZDrovTab *tab)
{
    ZPerfScope perf("ZDrovTabBar2024Private::ensureTabSignalsConnected");
    // A tab that is wired already is left alone, or each of its signals would be handled twice.
    if (!tab || itemPropertiesMap.value(tab).isWired())
        return;

    const auto on = [&](auto signal, auto handler) {
        itemPropertiesMap[tab].connections << connect(tab, signal, this, handler);
    };
    on(&ZDrovTab::tabLockChanged, [=](bool locked) { onTabLockStateChanged(tab, locked); });
    on(&ZDrovTab::tabWannaClose, [=] { q->removeTab(tab); });
    on(&ZDrovTab::tabIconChanged, [=] {
        // An icon that is set there comes back through this handler.
        if (!ensureTabIcon(tab))
            emit q->tabIconChanged(tab);
    });
    on(&ZDrovTab::tabTitleChanged, [=] { onTabTitleChanged(tab); });
    on(&ZDrovTab::tabVisibleChanged, [=] { emit q->tabVisibleChanged(tab); });
    on(&ZDrovTab::docViewTypeChanged, [=] { emit q->tabDocViewTypeChanged(); });
    on(&ZDrovTab::tabTryClose,
       [=] { q->onTabTryClose(tab, q->countTabs(FlexibleLayout, ZDrovTabBar2024::VisibleOnly)); });
    on(&ZDrovTab::tabAnimationValueChanged, [=] { onTabAnimationValueChanged(); });
    on(&ZDrovTab::tabAttachToExistSubpage, [=] { emit q->tabAttachToExistSubpage(tab); });
}

void ZDrovTabBar2024Private::ensureTabSignalsDisconnected(ZDrovTab *tab)
{
    ZPerfScope perf("ZDrovTabBar2024Private::ensureTabSignalsDisconnected");
    if (!itemPropertiesMap.value(tab).isWired())
        return;
    // The recorded list is emptied as it is read, so the tab no longer counts as wired and could
    // be connected afresh.
    for (const QMetaObject::Connection &connection : std::exchange(itemPropertiesMap[tab].connections, {}))
        disconnect(connection);
    itemPropertiesMap.releaseItemProperties(tab);
}

void ZDrovTabBar2024Private::ensureTabInstalledEventFilter(QObject *object)
{
    ZPerfScope perf("ZDrovTabBar2024Private::ensureTabInstalledEventFilter");
    // The flag is set and its former value tested in one step, so only the first call for an
    // object installs the filter.
    if (object && !std::exchange(itemPropertiesMap[object].eventFilterInstalled, true))
        object->installEventFilter(q);
}

void ZDrovTabBar2024Private::ensureTabRemovedEventFilter(QObject *object)
{
    ZPerfScope perf("ZDrovTabBar2024Private::ensureTabRemovedEventFilter");
    if (!itemPropertiesMap.value(object).eventFilterInstalled)
        return;
    object->removeEventFilter(q);
    itemPropertiesMap[object].eventFilterInstalled = false;
    itemPropertiesMap.releaseItemProperties(object);
}

void ZDrovTabBar2024Private::onTabLockStateChanged(ZDrovTab *tab, bool locked)
{
    DROV_LOG_INFO(QString("tab: %1, locked: %2.").arg(toHexString(tab)).arg(locked));
    emit q->tabLockStateChanged(tab, locked);

    if (ZDrovUtils::isRecoverFixedTabsEnabled()) {
        // The tab may be deleted before the task runs; the guarded pointer is null then and the
        // snapshots stay as they are.
        runAtNextLayout([tab = QPointer(tab), locked] {
            if (tab)
                storeLockInSnapshot(tab, locked);
        });
    }
    if (ZDrovSubPage *subPage = tab->subPage())
        subPage->setRelativeTabLocked(locked);

    // The area follows from the tab's own lock, and the index is a place among that area's tabs:
    // -1 puts a locked tab behind the last locked one, 0 puts an unlocked tab ahead of the other
    // flexible tabs.
    if (locked)
        q->moveTab(tab, -1, FixedLayout);
    else
        q->moveTab(tab, 0, FlexibleLayout);
    updateTabCountButtons(q->countTabs(FlexibleLayout, ZDrovTabBar2024::VisibleOnly));
}

void ZDrovTabBar2024Private::onTabTitleChanged(ZDrovTab *tab)
{
    emit q->tabTitleChanged(tab);
    if (auto *snapshots = ZDrovTabSnapshotManager::instance())
        snapshots->updateSnapshot(tab);
    ensureDragSupport();
    notifyDragSupportOfTitle(tab);
}

void ZDrovTabBar2024Private::onTabAnimationValueChanged()
{
    // Each animation step changes the room that the tabs take, so while tabs are being inserted
    // the current one is brought back into view after every layout.
    updateLayout();
    if (!insertingTabs.isEmpty() && currentTab)
        ensureTabVisible(currentTab);
}

void ZDrovTabBar2024Private::runAtNextLayout(std::function<void()> task)
{
    layoutTasksFlushed = false;
    pendingLayoutTasks.append(std::move(task));
}
