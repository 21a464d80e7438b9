/*
 * Keeps the tab snapshots in step with the bar through one shared manager; without a manager each
 * call does nothing. The account decides which set is selected. A changed lock adds or removes the
 * snapshot of its tab, and the selected ones can be sorted as the tabs of an area stand.
 */
#include "zdrovtabbar2024_p.h"

#include "app/zdrovapplication.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "tabbar/common/tabbarutil.h"
#include "tabbar/snapshot/zdrovtabsnapshotmanager.h"

void ZDrovTabBar2024Private::ensureSnapshotsSelected()
{
    auto *snapshots = ZDrovTabSnapshotManager::instance();
    if (!snapshots)
        return;
    const zacctoutsdk::IAccount *account = currentAccount();
    // Between two accounts the user is logged out for a moment only.
    if (account && !isAccountLoggedIn() && drovApp->getAccountSDK()->isSwitching())
        return;
    snapshots->selectSnapshots(account ? account->userId() : QString());
}

void ZDrovTabBar2024Private::storeLockInSnapshot(ZDrovTab *tab, bool locked)
{
    auto *snapshots = ZDrovTabSnapshotManager::instance();
    if (!snapshots)
        return;
    if (locked)
        snapshots->addSnapshot(tab);
    else
        snapshots->removeSnapshot(tab);
}

void ZDrovTabBar2024Private::reorderSnapshotsByLayout(CurrentLayout layout)
{
    auto *snapshots = ZDrovTabSnapshotManager::instance();
    if (!snapshots)
        return;
    QStringList ids;
    for (const ZDrovTab *tab : q->tabsOf(layout))
        ids.append(ZDrovTabSnapshotManager::snapshotIdOf(tab));
    // An id that the area does not have gives -1 and sorts before those it has: with a and b in
    // the area, x comes first.
    snapshots->sortSelectedSnapshots(
        [ids](const QString &first, const QString &second) { return ids.indexOf(first) < ids.indexOf(second); });
}
