/*
 * Holds one record of tab snapshots per user id and makes one of them the selected record.
 * selectSnapshots loads the record on first use, hands pins over at sign-in or sign-out and emits
 * a signal on either side of the switch. Tabs are then added, updated and removed in the selected
 * record, and those changes mark it dirty. Readers get copies, so they do not alter a record. A
 * snapshot is found by its bound tab first and by the id computed from the tab's content second,
 * because that id can change while the tab stays pinned.
 */
#include "zdrovtabsnapshotmanager.h"

#include "app/zdrovapplication.h"
#include "backup/zdrovworkarearecords.h"
#include "diagnostics/trace/zperfscope.h"
#include "dozovov/app/izappidlesvr.h"
#include "pages/browser/zdrovbrowsersubpage.h"
#include "pages/model/zdrovpage.h"
#include "pages/model/zdrovsubpage.h"
#include "pages/plugin/zdrovpluginwidget.h"
#include "snapshotidentity.h"
#include "snapshotlog.h"
#include "startup/core/zdrovstartup.h"
#include "tabs/tab/zdrovtab.h"
#include "util/settings/zdrovutils.h"
#include "util/shelllog.h"
#include "zdrovpersistentstrategy.h"
#include "zdrovtabsnapshotmanager_p.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <mutex>

namespace {

using IndependentAppType = ZDrovStartup::IndependentAppType;

constexpr char ShrinkTag[] = "OrderedHash<QString, QSharedPointer<ZDrovTabSnapshot>>::shrink";

// The document kinds that a window of one application keeps to itself.
constexpr int WriterType = 3;
constexpr int SpreadsheetType = 4;
constexpr int PresentationType = 5;
constexpr int PdfType = 17;
constexpr int OfdType = 38;
constexpr int FlowType = 66;
constexpr int NoType = -1;

// Two applications may share a page type, as the last two rows do, so the lookup goes from
// application to type and not back.
const struct
{
    IndependentAppType app;
    int pageType;
} IndependentPageTypes[] = {
    {IndependentAppType::Writer, WriterType},
    {IndependentAppType::Spreadsheet, SpreadsheetType},
    {IndependentAppType::Presentation, PresentationType},
    {IndependentAppType::Pdf, PdfType},
    {IndependentAppType::Ofd, OfdType},
    {IndependentAppType::FlowChart, FlowType},
    {IndependentAppType::MindMap, FlowType},
};

int pageTypeOf(IndependentAppType app)
{
    for (const auto &row : IndependentPageTypes) {
        if (row.app == app)
            return row.pageType;
    }
    // Without a row, snapshotsForLaunchMode keeps just the types that isApplicationDocumentType
    // refuses.
    return NoType;
}

bool isApplicationDocumentType(int type)
{
    return type == WriterType || type == SpreadsheetType || type == PresentationType || type == PdfType;
}

QString lowerSuffixOf(const QString &path)
{
    // Text alone is looked at, not the disk, so a title serves as well as a path: Report.DOCX
    // gives docx.
    return QFileInfo(path).suffix().toLower();
}

/// The record that the tab's sub-page gives of itself, with the fall-backs for one that gives none.
bool recoverItemOf(const ZDrovTab *tab, ZDrovWorkAreaRecoverItem *item)
{
    ZDrovSubPage *subPage = tab ? tab->subPage() : nullptr;
    if (!subPage)
        return false;
    const bool ok = subPage->getWorkAreaRecoverItem(item);
    if (!item->path.isEmpty())
        item->path = QDir::toNativeSeparators(item->path);
    if (ok)
        return true;
    // The fall-backs supply the address alone. That is enough for an id, but updateSnapshot still
    // refuses an item without a name.
    const QString ref = subPage->property("snapshot_ref").toString();
    if (!ref.isEmpty()) {
        item->extraData["url"] = ref;
        return true;
    }
    const QString url = subPage->page() ? subPage->page()->property("File_Url").toString() : QString();
    if (!url.isEmpty()) {
        item->extraData["url"] = url;
        return true;
    }
    return false;
}

QPointer<ZDrovTabSnapshotManager> &theInstance()
{
    // The guarded pointer turns null when the application deletes the manager, so a late
    // instance() returns null and not a dangling address.
    static QPointer<ZDrovTabSnapshotManager> manager;
    return manager;
}

} // namespace

ZDrovTabSnapshotManagerPrivate::ZDrovTabSnapshotManagerPrivate(ZDrovTabSnapshotManager *manager)
    : q(manager)
{
}

ZDrovTabSnapshotManagerPrivate::~ZDrovTabSnapshotManagerPrivate() = default;

ZDrovTabSnapshotManager::ZDrovTabSnapshotManager(QObject *parent)
    : QObject(parent)
    , d(std::make_unique<ZDrovTabSnapshotManagerPrivate>(this))
{
}

ZDrovTabSnapshotManager::~ZDrovTabSnapshotManager() = default;

ZDrovTabSnapshotManager *ZDrovTabSnapshotManager::instance()
{
    static std::once_flag once;
    // The setting is read once: when it is off at the first call, instance() returns null for the
    // whole run.
    std::call_once(once, [] {
        if (!ZDrovUtils::isRecoverFixedTabsEnabled())
            return;
        auto *manager = new ZDrovTabSnapshotManager(drovApp);
        // Nothing reached from here may call instance() on this thread: the once block is still
        // running, and such a call would never return.
        manager->d->ensureAppSignals();
        if (IZAppIdleSvr *idle = drovApp ? drovApp->idleSvr() : nullptr)
            idle->registerItem(manager, false);
        theInstance() = manager;
    });
    return theInstance().data();
}

QString ZDrovTabSnapshotManager::snapshotIdOf(const ZDrovTab *tab)
{
    ZDrovWorkAreaRecoverItem item;
    return recoverItemOf(tab, &item) ? _makeSnapshotIdFrom(item) : QString();
}

QSharedPointer<ZDrovTabSnapshot> ZDrovTabSnapshotManagerPrivate::findSnapshotOf(ZDrovTab *tab) const
{
    // The bound tab is tried first, since its content, and with it the id, may have changed since
    // the last update. The tab must not be null, or it would match a snapshot that has no tab yet,
    // and a record must be selected.
    for (const QSharedPointer<ZDrovTabSnapshot> &snapshot : qAsConst(selected->snapshots.list)) {
        if (snapshot && snapshot->tab == tab)
            return snapshot;
    }
    const QString id = ZDrovTabSnapshotManager::snapshotIdOf(tab);
    // By id, a snapshot loaded from the file is found before any tab is bound to it.
    return id.isEmpty() ? nullptr : selected->snapshots.value(id);
}

void ZDrovTabSnapshotManagerPrivate::shrinkToLimit(const ZDrovUserTabSnapshotsPtr &record, const char *tag)
{
    auto &snapshots = record->snapshots;
    if (snapshots.count() <= MaxSnapshotsPerUser)
        return;
    logSnapshotWarning(QString("Shrink snapshots of `%1`, because count of snapshots is out of limit: %2/%3.")
                           .arg(record->userId)
                           .arg(snapshots.count())
                           .arg(MaxSnapshotsPerUser),
                       tag);
    if (snapshots.list.size() != snapshots.map.size()) {
        logSnapshotWarning(QString("The size of list and map is not equal, list=%1, map=%2.")
                               .arg(snapshots.list.size())
                               .arg(snapshots.map.size()),
                           ShrinkTag);
    }
    snapshots.shrink(OrderedHash<QString, QSharedPointer<ZDrovTabSnapshot>>::DropOldest, MaxSnapshotsPerUser);
}

void ZDrovTabSnapshotManager::addSnapshot(ZDrovTab *tab)
{
    if (!d->mayChange(tab))
        return;
    const QString id = snapshotIdOf(tab);
    if (id.isEmpty() || d->selected->snapshots.contains(id))
        return;
    logSnapshotInfo(QString("Add snapshot of tab: %1, id: %2.").arg(toHexString(tab), id),
                    "ZDrovTabSnapshotManager::addSnapshot");
    auto snapshot = QSharedPointer<ZDrovTabSnapshot>::create();
    d->selected->snapshots.insert(id, snapshot);
    // The new entry counts already, so at the limit one old snapshot has to make room for it.
    d->shrinkToLimit(d->selected, "ZDrovTabSnapshotManager::addSnapshot");
    snapshot->tab = tab;
    d->updateSnapshot(tab, d->selected->userId, snapshot);
}

void ZDrovTabSnapshotManager::updateSnapshot(ZDrovTab *tab)
{
    if (!d->mayChange(tab))
        return;
    const QSharedPointer<ZDrovTabSnapshot> snapshot = d->findSnapshotOf(tab);
    if (!snapshot)
        return;
    // Binds a snapshot that was found by id, so that later lookups hit it through the tab.
    snapshot->tab = tab;
    logSnapshotInfo(QString("Update snapshot of tab: %1, id: %2.").arg(toHexString(tab), snapshot->id),
                    "ZDrovTabSnapshotManager::updateSnapshot");
    d->updateSnapshot(tab, d->selected->userId, snapshot);
}

void ZDrovTabSnapshotManager::removeSnapshot(ZDrovTab *tab)
{
    if (!d->mayChange(tab))
        return;
    const QSharedPointer<ZDrovTabSnapshot> snapshot = d->findSnapshotOf(tab);
    if (!snapshot)
        return;
    logSnapshotInfo(QString("Remove snapshot of tab: %1, id: %2.").arg(toHexString(tab), snapshot->id),
                    "ZDrovTabSnapshotManager::removeSnapshot");
    auto &snapshots = d->selected->snapshots;
    QString key;
    // updateSnapshot may have given the snapshot a new id while the record keeps it under the key
    // of its insertion. A tab pinned at page A and moved on to page B is stored under A's key but
    // carries B's id, so its key is searched for.
    if (!snapshots.remove(snapshot->id) && snapshots.findKey(snapshot, &key))
        snapshots.remove(key);
    d->selected->dirty = true;
}

void ZDrovTabSnapshotManagerPrivate::updateSnapshot(ZDrovTab *tab, const QString &userId,
                                                    const QSharedPointer<ZDrovTabSnapshot> &snapshot)
{
    const ZDrovUserTabSnapshotsPtr record = userSnapshots.value(userId);
    ZDrovSubPage *subPage = tab ? tab->subPage() : nullptr;
    if (!snapshot || !record || !subPage)
        return;
    ZDrovWorkAreaRecoverItem item;
    if (!recoverItemOf(tab, &item)) {
        logSnapshotError(QString("Failed to get recover item of tab: %1.").arg(toHexString(tab)),
                         "ZDrovTabSnapshotManagerPrivate::updateSnapshot");
        return;
    }
    const QString id = _makeSnapshotIdFrom(item);
    // These checks come before the first write, so a page that is still incomplete leaves the
    // earlier snapshot as it was.
    if (id.isEmpty() || item.name.isEmpty() || item.type == NoType)
        return;

    ZDrovTabSnapshot &s = *snapshot;
    s.id = id;
    s.ref = item.path;
    s.type = item.type;
    s.title = item.name;
    s.suffix = item.suffix.toLower();
    s.extData["fileId"] = item.fileId();
    // A document opened to view, such as an older version, comes back to view, and as that version.
    for (const char *key : {"permission", "historyid"})
        s.extData[key] = item.extraData.value(key).toString();
    if (item.extraData.contains("url")) {
        const QString url = item.extraData.value("url").toString();
        const int query = url.indexOf(QLatin1Char('?'));
        // The "?" is added even without a query, and webAddressOfRef takes it off again after
        // loading: an address ending in /b/?x=1 gives /b?x=1, and one ending in /b/ gives /b?
        // instead.
        s.ref = _normalizeSnapshotUrl(url) + QLatin1Char('?') + (query < 0 ? QString() : url.mid(query + 1));
        s.extData["url"] = url;
    } else if (_isHttpUrl(s.ref)) {
        s.extData["url"] = s.ref;
    }
    // A pinned page of the cloud service comes back from the service that runs then: its port may be another's.
    if (item.extraData.value(ZDrovBrowserSubPage::ServicePageKey).toBool())
        s.extData[ZDrovBrowserSubPage::ServicePageKey] = true;
    else
        s.extData.remove(ZDrovBrowserSubPage::ServicePageKey);
    if (s.suffix.isEmpty() && !item.path.isEmpty())
        s.suffix = lowerSuffixOf(item.path);
    if (s.suffix.isEmpty() && !s.title.isEmpty())
        s.suffix = lowerSuffixOf(s.title);
    const int pageType = subPage->pageType();
    // An unrecoverable snapshot stays in the record, but serialize passes over it.
    s.recoverable = pageType != NoType && pageType != ZDrovPluginWidget::pageStartPage && subPage->isSupportSnapshot();
    record->dirty = true;
}

ZDrovUserTabSnapshotsPtr ZDrovTabSnapshotManagerPrivate::snapshotsOfUser(const QString &userId)
{
    ZDrovUserTabSnapshotsPtr record = userSnapshots.value(userId);
    if (!record) {
        record = loadSnapshotsOf(userId);
        userSnapshots.insert(userId, record);
    }
    return record;
}

void ZDrovTabSnapshotManagerPrivate::passSnapshotsOn(const ZDrovUserTabSnapshotsPtr &last,
                                                     const ZDrovUserTabSnapshotsPtr &next)
{
    // A switch straight from one account to another meets neither branch, so nothing crosses over.
    if (last->userId.isEmpty() && !next->userId.isEmpty()) {
        // What was pinned while nobody was signed in goes to the account that signs in; what another account left
        // behind at its sign-out stays its own.
        for (const QSharedPointer<ZDrovTabSnapshot> &snapshot : qAsConst(last->snapshots.list)) {
            // The account's own snapshot wins over a passed one with the same id.
            if (!snapshot || next->snapshots.value(snapshot->id))
                continue;
            // After A signs out, its snapshots carry the owner A: when B signs in they are
            // skipped, while one pinned in between has no owner and goes along.
            if (!snapshot->ownerUserId.isEmpty() && snapshot->ownerUserId != next->userId)
                continue;
            next->snapshots.insert(snapshot->id, snapshot);
        }
        next->dirty = true;
    } else if (!last->userId.isEmpty() && next->userId.isEmpty()) {
        for (const QSharedPointer<ZDrovTabSnapshot> &snapshot : qAsConst(last->snapshots.list)) {
            if (snapshot)
                snapshot->ownerUserId = last->userId;
        }
        // Replaces what the signed-out record held. The snapshot objects are shared, so an update
        // made while signed out shows in the account's record too.
        next->snapshots = last->snapshots;
    }
}

void ZDrovTabSnapshotManager::selectSnapshots(const QString &userId)
{
    ZPerfScope perf("ZDrovTabSnapshotManager::selectSnapshots");
    if (d->appQuitting)
        return;
    const ZDrovUserTabSnapshotsPtr next = d->snapshotsOfUser(userId);
    const ZDrovUserTabSnapshotsPtr last = d->selected;
    if (last == next || (last && last->userId == userId))
        return;
    // Comes before the copies are taken, so that the new list includes what is passed on.
    if (last)
        d->passSnapshotsOn(last, next);
    const ZDrovTabSnapshotList previous = ZDrovTabSnapshotManagerPrivate::copySnapshots(last);
    const ZDrovTabSnapshotList current = ZDrovTabSnapshotManagerPrivate::copySnapshots(next);
    logSnapshotInfo(
        QString("Select snapshots of user: %1, last selected user: %2.").arg(userId, last ? last->userId : QString()),
        "ZDrovTabSnapshotManager::selectSnapshots");
    emit selectedSnapshotsAboutToChange(previous, current);
    // Slots of the second signal read the selected record through snapshotsForLaunchMode, so the
    // switch has to happen between the two.
    d->selected = next;
    emit selectedSnapshotsChanged(previous, current);
}

ZDrovTabSnapshotList ZDrovTabSnapshotManagerPrivate::copySnapshots(const ZDrovUserTabSnapshotsPtr &record,
                                                                   const Filter &filter)
{
    ZDrovTabSnapshotList copies;
    if (!record || record->snapshots.map.isEmpty())
        return copies;
    for (const QSharedPointer<ZDrovTabSnapshot> &snapshot : qAsConst(record->snapshots.list)) {
        if (!snapshot || (filter && !filter(*snapshot)))
            continue;
        // The tab pointer is copied along, but changes to a copy do not reach the record.
        copies.append(QSharedPointer<ZDrovTabSnapshot>::create(*snapshot));
    }
    return copies;
}

ZDrovTabSnapshotList ZDrovTabSnapshotManager::snapshotsForLaunchMode() const
{
    if (d->appQuitting || d->userSnapshots.isEmpty())
        return {};
    d->ensureSnapshotsLoaded(d->selected);
    // An empty result therefore also stands for a record that is not loaded.
    if (!d->selected || !d->selected->loaded)
        return {};
    const ZDrovStartup *startup = drovApp ? drovApp->startupInfo() : nullptr;
    if (!startup || !startup->isIndependentMode())
        return ZDrovTabSnapshotManagerPrivate::copySnapshots(d->selected);
    const int ownType = pageTypeOf(startup->getIndependentAppType());
    return ZDrovTabSnapshotManagerPrivate::copySnapshots(d->selected, [ownType](const ZDrovTabSnapshot &snapshot) {
        // In a Writer window, with type 3, a snapshot of type 3 stays, one of type 4 goes, and one
        // of type 38 stays because isApplicationDocumentType does not list it.
        return snapshot.type == ownType || !isApplicationDocumentType(snapshot.type);
    });
}

bool ZDrovTabSnapshotManager::hasSelectedSnapshots() const
{
    return d->selected != nullptr;
}

void ZDrovTabSnapshotManager::sortSelectedSnapshots(
    const std::function<bool(const QString &firstId, const QString &secondId)> &goesBefore)
{
    if (d->appQuitting || d->userSnapshots.isEmpty() || !goesBefore || !d->selected)
        return;
    auto &snapshots = d->selected->snapshots;
    if (snapshots.count() <= 1)
        return;
    // goesBefore has to be a strict order, false for equal ids, as std::sort requires. A null
    // entry is compared as the empty id. Only the list is reordered; the map stays untouched.
    std::sort(
        snapshots.list.begin(), snapshots.list.end(),
        [&goesBefore](const QSharedPointer<ZDrovTabSnapshot> &first, const QSharedPointer<ZDrovTabSnapshot> &second) {
            return goesBefore(first ? first->id : QString(), second ? second->id : QString());
        });
    // Set even when the order came out the same.
    d->selected->dirty = true;
}
