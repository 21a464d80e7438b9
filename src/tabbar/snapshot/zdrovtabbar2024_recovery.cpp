/*
 * Reopens the pinned tabs of the selected user in a tab bar and keeps the locks in step when the
 * selection changes. ensureFixedTabsRecovered waits, one event loop turn at a time, until the
 * manager has a selected record, then calls recoverFixedTabs. The manager's signals lead to
 * onSelectedSnapshotsChanged, which compares the old and new lists by id and locks or unlocks
 * tabs. Tabs and snapshots are matched through the id that the manager computes from a tab, since
 * the lists handed out are copies. fixedTabsRecovered and recoveringFixedTabs keep these paths
 * from repeating or running inside each other.
 */
#include "tabbar/core/zdrovtabbar2024_p.h"

#include "app/zdrovapplication.h"
#include "backup/zdrovworkarearecords.h"
#include "docpages/page/zdrovardopage.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/theme/zdrawhelper.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/model/zdrovsubpage.h"
#include "pages/plugin/zdrovpluginwidget.h"
#include "tabbar/common/tabbarutil.h"
#include "tabbar/layout/zdrovscrollarea.h"
#include "tabs/tab/zdrovtab.h"
#include "util/settings/zdrovutils.h"
#include "util/shelllog.h"
#include "zdrovtabsnapshotmanager.h"

#include <QSet>
#include <QSignalBlocker>
#include <QUuid>

namespace {

bool isOpenInAnotherWindow(const ZDrovMainWindow *own, const QString &ref)
{
    for (const ZDrovMainWindow *window : drovApp->mainWindows()) {
        if (!window || window == own || !window->centralArea())
            continue;
        for (ZDrovPage *page : window->centralArea()->pages()) {
            const auto *document = qobject_cast<ZDrovArdoPage *>(page);
            if (!document)
                continue;
            bool sameName = false;
            const ZDrovSubPage *subPage = document->findSubPageInMainWindow(window, ref, sameName);
            // A sub-page that has no tab or no tab assistant does not count as open.
            if (subPage && subPage->getTabAssistant() && subPage->getTab())
                return true;
        }
    }
    return false;
}

ZDrovWorkAreaRecoverItem recoverItemFrom(const ZDrovTabSnapshot &snapshot, int index)
{
    ZDrovWorkAreaRecoverItem item;
    // Id128 gives 32 hex digits without braces or hyphens; the tag is new at each recovery.
    item.tagId = QUuid::createUuid().toString(QUuid::Id128);
    item.name = snapshot.title;
    item.type = snapshot.type;
    item.index = index;
    item.suffix = snapshot.suffix;
    item.path = snapshot.ref;
    item.extraData = snapshot.extData;
    item.locked = true;
    return item;
}

QSet<QString> idsOf(const ZDrovTabSnapshotList &snapshots)
{
    QSet<QString> ids;
    for (const QSharedPointer<ZDrovTabSnapshot> &snapshot : snapshots) {
        if (snapshot)
            ids.insert(snapshot->id);
    }
    return ids;
}

} // namespace

void ZDrovTabBar2024Private::ensureSnapshotManagerSignalsConnected()
{
    ZDrovTabSnapshotManager *snapshots = ZDrovTabSnapshotManager::instance();
    if (snapshotManagerSignalsConnected || !ZDrovUtils::isRecoverFixedTabsEnabled() || !snapshots)
        return;
    // The manager is the context of both connections, so they can outlive this bar; the lambdas
    // check the guarded pointer before use.
    const QPointer<ZDrovTabBar2024> bar = q;
    connect(snapshots, &ZDrovTabSnapshotManager::selectedSnapshotsAboutToChange, snapshots, [bar] {
        ZDrovTabSnapshotManager *manager = ZDrovTabSnapshotManager::instance();
        ZDrovTabBar2024Private *d = bar ? get(bar) : nullptr;
        if (!d || !manager)
            return;
        d->suppressedAnimations &= ~MoveAnimation;
        // The manager emits this signal before it switches, so its selected record is still the
        // last user's here.
        manager->saveSelectedSnapshotsLater();
    });
    connect(snapshots, &ZDrovTabSnapshotManager::selectedSnapshotsChanged, snapshots,
            [bar](const ZDrovTabSnapshotList &previous, const ZDrovTabSnapshotList &next) {
                if (ZDrovTabBar2024Private *d = bar ? get(bar) : nullptr)
                    d->onSelectedSnapshotsChanged(previous, next);
            });
    snapshotManagerSignalsConnected = true;
}

void ZDrovTabBar2024Private::scheduleEnsureFixedTabsRecovered()
{
    scheduleTask(taskKey("ZDrovTabBar2024Private::scheduleEnsureFixedTabsRecovered", __LINE__), 0,
                 [this] { ensureFixedTabsRecovered(); });
}

void ZDrovTabBar2024Private::ensureFixedTabsRecovered()
{
    const auto *snapshots = ZDrovTabSnapshotManager::instance();
    if (fixedTabsRecovered || !ZDrovUtils::isRecoverFixedTabsEnabled() || !snapshots)
        return;
    // A selected record without snapshots ends the wait too; the test is for the record alone.
    if (!snapshots->hasSelectedSnapshots()) {
        // A task leaves the scheduler before it runs, so this posts a fresh one for the next turn.
        scheduleTask(taskKey("ZDrovTabBar2024Private::ensureFixedTabsRecovered", __LINE__), 0,
                     [this] { ensureFixedTabsRecovered(); });
        return;
    }
    recoverFixedTabs();
    fixedTabsRecovered = true;
}

ZDrovTab *ZDrovTabBar2024Private::findTabBySnapshot(const QSharedPointer<ZDrovTabSnapshot> &snapshot) const
{
    if (!snapshot || !ZDrovTabSnapshotManager::instance())
        return nullptr;
    for (ZDrovTab *tab : tabQueue) {
        // The id is computed from what the tab shows now, so a tab that has moved to another
        // address since it was pinned is not found.
        if (findTabByWidget(tab) == TabTable::LiveTab && ZDrovTabSnapshotManager::snapshotIdOf(tab) == snapshot->id)
            return tab;
    }
    return nullptr;
}

QList<QPointer<ZDrovTab>> ZDrovTabBar2024Private::recoverFixedTabs()
{
    ZDrovTabSnapshotManager *snapshots = ZDrovTabSnapshotManager::instance();
    ZDrovMainWindow *window = drovApp ? ZDrovApplication::findRelativeDrovMainWindow(q) : nullptr;
    ZDrovCentralArea *centralArea = window ? window->centralArea() : nullptr;
    if (!ZDrovUtils::isRecoverFixedTabsEnabled() || recoveringFixedTabs || !centralArea || !snapshots)
        return {};

    // A call made from within the loop returns at the check above with an empty list.
    const bool wasRecovering = std::exchange(recoveringFixedTabs, true);
    QList<QPointer<ZDrovTab>> matched;
    int index = 0;
    // These are copies, so updateSnapshot below can change the manager's own record without
    // disturbing the loop.
    for (const QSharedPointer<ZDrovTabSnapshot> &snapshot : snapshots->snapshotsForLaunchMode()) {
        if (!snapshot || !snapshot->persisted)
            continue;
        if (ZDrovTab *tab = findTabBySnapshot(snapshot)) {
            DROV_LOG_INFO(QString("The tab(%1) was not recovered by snapshot.").arg(toLogString(tab)));
            // Only tabs that were open already are returned; those opened below are not.
            matched.append(tab);
            tab->setLock(true);
            continue;
        }
        if (isOpenInAnotherWindow(window, snapshot->ref)) {
            DROV_LOG_INFO(QString("The tab for %1 has been recovered in other window.").arg(snapshot->title));
            continue;
        }
        const auto type = ZDrovPluginWidget::WidgetType(snapshot->type);
        if (type == ZDrovPluginWidget::invalidWidgetType || type == ZDrovPluginWidget::embedDrovPage)
            continue;
        ZDrovPage *page = centralArea->addPage(type, QString(), QVariantMap());
        if (!page)
            continue;

        const ZDrovWorkAreaRecoverItem item = recoverItemFrom(*snapshot, index);
        if (!item.fileId().isEmpty())
            page->setProperty("File_ID", item.fileId());
        if (!item.suffix.isEmpty())
            page->setProperty("suffix", item.suffix);
        if (!page->recoverFiles({item}, ZDrovPage::ActivateNone, nullptr))
            continue;
        DROV_LOG_INFO(QString("Recover fixed tab, index: %1, title: %2.").arg(index).arg(item.name));
        // Counts opened tabs alone: when the second of three snapshots is open already, the other
        // two get 0 and 1.
        ++index;

        const QString url = item.extraData.value("url").toString();
        ZDrovTab *tab = nullptr;
        if (ZDrovSubPage *subPage = page->initialSubPage()) {
            // recoverItemOf in the manager falls back on this property, so the tab has its
            // snapshot id even while the sub-page gives no record of itself.
            if (!url.isEmpty())
                subPage->setProperty("snapshot_ref", url);
            tab = subPage->getTab();
            if (tab && !item.suffix.isEmpty())
                tab->setIcon(ZDrawHelper::loadFileIconBySuffix(item.suffix, false, true));
        }
        // The copy in hand is not what the manager holds, so the manager has to look up its own
        // snapshot and bind the tab to that one.
        snapshots->updateSnapshot(tab);
    }
    recoveringFixedTabs = wasRecovering;
    return matched;
}

void ZDrovTabBar2024Private::onSelectedSnapshotsChanged(const ZDrovTabSnapshotList &previous,
                                                        const ZDrovTabSnapshotList &next)
{
    ZDrovTabSnapshotManager *snapshots = ZDrovTabSnapshotManager::instance();
    // A bar that recovers on show ignores changes until that recovery has run, which then reads
    // the selection of that time.
    if (!snapshots || (!fixedTabsRecovered && fixedTabsRecoverFlags & ZDrovTabBar::RecoverOnShow))
        return;

    // The lists are copies, so a snapshot is the same one in both when its id is.
    const QSet<QString> previousIds = idsOf(previous);
    const QSet<QString> nextIds = idsOf(next);
    ZDrovTabSnapshotList deselected;
    ZDrovTabSnapshotList selected;
    // With a and b before and b and c after, a is deselected, c is selected and b is in neither
    // list.
    for (const QSharedPointer<ZDrovTabSnapshot> &snapshot : previous) {
        if (snapshot && !nextIds.contains(snapshot->id))
            deselected.append(snapshot);
    }
    for (const QSharedPointer<ZDrovTabSnapshot> &snapshot : next) {
        if (snapshot && !previousIds.contains(snapshot->id))
            selected.append(snapshot);
    }

    // The recovery runs before the locking below, so that tabs it opens can be found there. An
    // empty result means that it met no tab already open in this bar.
    if (fixedTabsRecoverFlags & ZDrovTabBar::RecoverOnSelectionChanged) {
        if (recoverFixedTabs().isEmpty() && !snapshots->snapshotsForLaunchMode().isEmpty() && deselected.isEmpty()
            && selected.isEmpty()) {
            DROV_LOG_INFO("All fixed tabs have been recovered by me.");
            return;
        }
    }

    // Signals raised by the lock changes are dropped, not delivered later; both blockers end when
    // the function returns.
    const QSignalBlocker barBlocker(q);
    const QSignalBlocker managerBlocker(snapshots);
    for (const QSharedPointer<ZDrovTabSnapshot> &snapshot : qAsConst(deselected)) {
        if (ZDrovTab *tab = findTabBySnapshot(snapshot))
            tab->setLock(false);
    }
    for (const QSharedPointer<ZDrovTabSnapshot> &snapshot : qAsConst(selected)) {
        if (ZDrovTab *tab = findTabBySnapshot(snapshot))
            tab->setLock(true);
    }
    if (!deselected.isEmpty()) {
        // The unlocked tabs have moved into the flexible area.
        scheduleTask(taskKey("ZDrovTabBar2024Private::onSelectedSnapshotsChanged", __LINE__), 0, [this] {
            // The area is checked when the task runs, as it may have gone since the task was
            // posted.
            if (!flexibleTabsArea)
                return;
            flexibleTabsArea->adjustSize();
            flexibleTabsArea->updateGeometry();
        });
    }
    suppressedAnimations |= MoveAnimation;
}
