#include "app/zdrovapplication.h"
#include "diagnostics/trace/zperfscope.h"
#include "dozovov/app/izappidlesvr.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/damagedfile.h"
#include "os/namedmutex.h"
#include "os/paths.h"
#include "os/savefile.h"
#include "os/userfile.h"
#include "pages/browser/zdrovbrowsersubpage.h"
#include "snapshotlog.h"
#include "zdrovpersistentstrategy.h"
#include "zdrovtabsnapshotmanager_p.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>

#include <utility>

namespace {

constexpr int OpenAttempts = 3;
// Another shell of the user holds the file only while it reads and writes it.
constexpr int SaveTurnTimeoutMs = 2000;
// Each time, another writer that went on without the turn has put another file in place meanwhile.
constexpr int MostSaveAttempts = 5;
constexpr char LoadTag[] = "ZDrovTabSnapshotManagerPrivate::ensureSnapshotsLoaded";
constexpr char SaveTag[] = "ZDrovTabSnapshotManagerPrivate::saveSnapshotsOf";
constexpr char TasksTag[] = "ZDrovTabSnapshotManagerPrivate::executePendingSaveTasks";

const QString FileWhat = QStringLiteral("the record of pinned tabs");

// Beside the cloud file's id, whether a web tab shows a page of the cloud service, which comes back from the service
// that runs at the next start rather than from the port that it had, and what the user may do with a document and
// which version of it the tab showed, so that one opened to view comes back to view.
bool isStoredKey(const QString &key)
{
    return key == QLatin1String("fileId") || key == QLatin1String(ZDrovBrowserSubPage::ServicePageKey)
           || key == QLatin1String("permission") || key == QLatin1String("historyid");
}

/// The snapshots that a file read as \a file holds; a damaged file is kept whole beside its place, for the next save
/// would replace it.
ZDrovTabSnapshotList snapshotsIn(ZDrovAbstractPersistentStrategy &strategy, const QString &path,
                                 const os::UserFileContents &file, const char *tag, bool *damaged = nullptr)
{
    ZDrovTabSnapshotList snapshots = strategy.deserialize(file.bytes);
    const QString damage = snapshots.isEmpty() ? _snapshotsDamage(file.bytes) : QString();
    if (damaged)
        *damaged = !damage.isEmpty();
    if (!damage.isEmpty())
        logSnapshotWarning(os::setAsideDamaged(path, FileWhat, damage, file.identity).notice, tag);
    for (const QSharedPointer<ZDrovTabSnapshot> &snapshot : qAsConst(snapshots))
        _completeLoadedSnapshot(snapshot);
    return snapshots;
}

/// Copies that later changes to the snapshots leave as they are.
ZDrovTabSnapshotList detached(const ZDrovTabSnapshotList &snapshots)
{
    ZDrovTabSnapshotList copies;
    copies.reserve(snapshots.size());
    for (const QSharedPointer<ZDrovTabSnapshot> &snapshot : snapshots) {
        if (snapshot)
            copies << QSharedPointer<ZDrovTabSnapshot>::create(*snapshot);
    }
    return copies;
}

/// The holding of each user's turn that a save last waited for in vain, as one of a shell that is stopped while it
/// writes: while it keeps the turn, the next saves go on without it at once.
QHash<QString, quint64> &turnsWaitedForInVain()
{
    static QHash<QString, quint64> holdings;
    return holdings;
}

/// The user hears once of a file that cannot be read, and again after it could be read in between.
void noteUnreadable(ZDrovUserTabSnapshots &record, const QString &path, const QString &why)
{
    if (std::exchange(record.unreadable, why) == why || why.isEmpty())
        return;
    os::announceUnreadable(path, FileWhat, why);
}

/// Why the folder of the record cannot be read although nothing is found in it: a link in its place, or in the place
/// of a folder above it, as the account's, that leads nowhere, as to a drive that is not there now. The record it leads
/// to may hold the user's pinned tabs: it is neither taken for none nor written anew elsewhere. Empty otherwise.
QString folderLeadingNowhere(const QString &path)
{
    for (QFileInfo folder(QFileInfo(path).path()); !folder.exists() && folder.path() != folder.filePath();
         folder = QFileInfo(folder.path())) {
        if (folder.isSymLink())
            return QStringLiteral("its folder %1 is a link to %2, which is not there")
                .arg(folder.filePath(), folder.symLinkTarget());
    }
    return {};
}

} // namespace

void ZDrovTabSnapshotManagerPrivate::ensureStrategy()
{
    if (!strategy)
        strategy = std::make_unique<ZDrovXmlPersistentStrategy>();
}

StoredSnapshots ZDrovTabSnapshotManagerPrivate::storedSnapshotsIn(const ZDrovTabSnapshotList &list)
{
    ensureStrategy();
    return storedSnapshotsOf(list, [this](const QSharedPointer<ZDrovTabSnapshot> &snapshot) {
        if (!snapshot->recoverable || snapshot->id.isEmpty() || snapshot->ref.isEmpty())
            return QByteArray();
        return strategy->serialize({snapshot}, isStoredKey);
    });
}

ZDrovUserTabSnapshotsPtr ZDrovTabSnapshotManagerPrivate::loadSnapshotsOf(const QString &userId)
{
    ZPerfScope perf("ZDrovTabSnapshotManagerPrivate::loadSnapshotsOf");
    auto record = ZDrovUserTabSnapshotsPtr::create();
    if (!userId.isEmpty()) {
        record->userId = userId;
        ensureSnapshotsLoaded(record);
    }
    return record;
}

void ZDrovTabSnapshotManagerPrivate::ensureSnapshotsLoaded(const ZDrovUserTabSnapshotsPtr &record)
{
    if (!record || record->loaded || record->userId.isEmpty())
        return;
    ZPerfScope perf("ZDrovTabSnapshotManagerPrivate::ensureSnapshotsLoaded");
    const QString path = _snapshotsFileOf(record->userId);
    if (path.isEmpty())
        return;
    ensureStrategy();
    // Only a regular file is read, and the opening never waits: a pipe in its place would hold the start.
    const os::UserFileContents file = os::readUserFile(path);
    if (file.state != os::UserFileState::Opened) {
        const bool missing = file.state == os::UserFileState::Missing;
        const QString why = missing ? folderLeadingNowhere(path) : file.unreadable;
        logSnapshotError(QString("Failed to open file: %1, because: %2.")
                             .arg(path, why.isEmpty() ? QStringLiteral("No such file or directory") : why),
                         LoadTag);
        noteUnreadable(*record, path, why);
        return;
    }
    noteUnreadable(*record, path, {});
    logSnapshotInfo(QString("Loading snapshots of user: %1 from: %2, file size: %3.")
                        .arg(record->userId, path)
                        .arg(file.bytes.size()),
                    LoadTag);
    const ZDrovTabSnapshotList loaded = snapshotsIn(*strategy, path, file, LoadTag);
    // What the record gained before the file could be read stays; the file adds only the ids that it lacks, once
    // each, so a twin in the file or a retried read lists nothing twice.
    for (const QSharedPointer<ZDrovTabSnapshot> &snapshot : loaded) {
        if (!snapshot || snapshot->id.isEmpty() || record->snapshots.contains(snapshot->id))
            continue;
        snapshot->persisted = true;
        record->snapshots.insert(snapshot->id, snapshot);
    }
    record->stored = detached(loaded);
    shrinkToLimit(record, LoadTag);
    record->loaded = true;
}

void ZDrovTabSnapshotManagerPrivate::saveSnapshotsOf(const ZDrovUserTabSnapshotsPtr &record)
{
    ZPerfScope perf("ZDrovTabSnapshotManagerPrivate::saveSnapshotsOf");
    if (!record || !q)
        return;
    if (!record->dirty || record->userId.isEmpty()) {
        record->dirty = false;
        return;
    }
    ensureStrategy();
    const QString path = _snapshotsFileOf(record->userId);
    if (path.isEmpty()) {
        logSnapshotWarning(QString("Bad save path for snapshots of user: %1.").arg(record->userId), SaveTag);
        return;
    }
    // The shells of one user write the file in turns, each applying only its own changes to what it finds there. One
    // that is stopped while it writes keeps its turn until it goes on, or for good: the others then write without it,
    // and each writer that finds another file put in place since its reading makes its changes again to that one.
    // Such a holder is waited for once: each save would hold the window up for the whole wait.
    os::NamedMutex turn(QStringLiteral("ZDrovTabSnapshotManager/") + record->userId);
    QHash<QString, quint64> &waitedInVain = turnsWaitedForInVain();
    bool keptAsItWas = false;
    if (const auto waited = waitedInVain.constFind(record->userId); waited != waitedInVain.cend())
        keptAsItWas = !turn.tryLock(0) && turn.holding() == *waited;
    if (!turn.isLocked() && !keptAsItWas && !turn.tryLock(SaveTurnTimeoutMs)) {
        waitedInVain.insert(record->userId, turn.holding());
        logSnapshotWarning(
            QString("Another program has kept the turn to write %1 for over %2 s; the snapshots of user: "
                    "%3 are written without it.")
                .arg(path)
                .arg(SaveTurnTimeoutMs / 1000)
                .arg(record->userId),
            SaveTag);
    }
    if (turn.isLocked())
        waitedInVain.remove(record->userId);
    // A file that is there but has not been read would lose its snapshots; it is kept until it can be read.
    if (!record->loaded) {
        ensureSnapshotsLoaded(record);
        if (!record->loaded && !record->unreadable.isEmpty())
            return;
    }
    QByteArray bytes;
    qint64 written = 0;
    const StoredSnapshots mine = storedSnapshotsIn(record->snapshots.list);
    for (int attempt = 0;; ++attempt) {
        if (attempt == MostSaveAttempts) {
            logSnapshotError(QString("Failed to save snapshots of user: %1, because another program replaced %2 at "
                                     "each of %3 tries.")
                                 .arg(record->userId, path)
                                 .arg(MostSaveAttempts),
                             SaveTag);
            return;
        }
        const os::UserFileContents onDisk = os::readUserFile(path);
        if (onDisk.state == os::UserFileState::Unreadable) {
            noteUnreadable(*record, path, onDisk.unreadable);
            logSnapshotError(QString("Failed to save snapshots of user: %1, because %2 cannot be read: %3.")
                                 .arg(record->userId, path, onDisk.unreadable),
                             SaveTag);
            return;
        }
        bool damaged = false;
        const ZDrovTabSnapshotList found = onDisk.state == os::UserFileState::Opened
                                               ? snapshotsIn(*strategy, path, onDisk, SaveTag, &damaged)
                                               : ZDrovTabSnapshotList();
        // A damaged file that stays where it is, as one of the user's that a link in its place leads to, is not written
        // over: the user hears why, as the setting aside says.
        if (damaged && os::identityOf(path) == onDisk.identity) {
            logSnapshotError(
                QString("Failed to save snapshots of user: %1, because %2 holds no snapshots and stays as it "
                        "is.")
                    .arg(record->userId, path),
                SaveTag);
            return;
        }
        // A file that has gone, or that was damaged and is set aside, holds nothing that another shell stored since
        // this one read it: what this shell holds is written whole, and nothing of it counts as removed.
        const bool merging = onDisk.state == os::UserFileState::Opened && !damaged;
        ZDrovTabSnapshotList merged = mergedSnapshots(
            storedSnapshotsIn(found), merging ? storedSnapshotsIn(record->stored) : StoredSnapshots(), mine);
        // The oldest go first.
        if (merged.size() > MaxSnapshotsPerUser)
            merged = merged.mid(merged.size() - MaxSnapshotsPerUser);
        bytes = strategy->serialize(merged, isStoredKey);
        if (bytes.isEmpty())
            return;

        // Only in a folder of the suite's own: a link in the place of one, which may lead to a folder of the user's, is
        // left as it is and named, and nothing is written where it leads.
        const QString folder = _snapshotsDirOf(record->userId);
        const auto ownFolder = [&folder] { return os::isPrivateDir(folder) || os::makePrivateDir(folder); };
        if (!ownFolder()) {
            noteUnreadable(*record, path, QStringLiteral("its folder %1 cannot be used").arg(folder));
            logSnapshotError(QString("Failed to save snapshots of user: %1, because its folder %2 cannot be used.")
                                 .arg(record->userId, folder),
                             SaveTag);
            return;
        }
        // A link is followed to its file, which is replaced; a link that leads nowhere or a pipe is left as it is.
        const os::WriteTarget target = os::writeTargetOf(path);
        if (!target) {
            noteUnreadable(*record, path, target.refusal);
            logSnapshotError(QString("Failed to save snapshots of user: %1 to: %2, because: %3.")
                                 .arg(record->userId, path, target.refusal),
                             SaveTag);
            return;
        }
        QSaveFile file(target.path);
        for (int failures = 0; !file.open(QIODevice::WriteOnly);) {
            if (++failures == OpenAttempts)
                return;
            logSnapshotError(QString("Failed to open file: %1, because: %2, retry: %3/%4.")
                                 .arg(path, file.errorString())
                                 .arg(failures)
                                 .arg(OpenAttempts - 1),
                             SaveTag);
            if (!ownFolder()) {
                logSnapshotError(QString("Failed to create directory: %1.").arg(folder), SaveTag);
                return;
            }
        }
        written = file.write(bytes);
        if (written != bytes.size()) {
            logSnapshotError(QString("Failed to write file: %1, because: %2.").arg(path, file.errorString()), SaveTag);
            file.cancelWriting();
            return;
        }
        if (beforeSnapshotsCommitted)
            beforeSnapshotsCommitted();
        // Looked at last, so that little time is left for another writer before the file takes its place.
        if (os::identityOf(path) != onDisk.identity) {
            file.cancelWriting();
            file.commit();
            logSnapshotWarning(
                QString("Another program replaced %1 meanwhile; the snapshots of user: %2 are merged with "
                        "its file.")
                    .arg(path, record->userId),
                SaveTag);
            continue;
        }
        if (!os::commitSaveFile(file)) {
            logSnapshotError(QString("Failed to write file: %1, because: %2.").arg(path, file.errorString()), SaveTag);
            return;
        }
        break;
    }
    logSnapshotInfo(QString("Saved snapshots of user: %1 to: %2, expected size: %3, actual saved size: %4.")
                        .arg(record->userId, path)
                        .arg(bytes.size())
                        .arg(written),
                    SaveTag);
    record->dirty = false;
    record->loaded = true;
    ZDrovTabSnapshotList ownWritten;
    for (const QString &id : qAsConst(mine.ids))
        ownWritten << mine.snapshots.value(id);
    record->stored = detached(ownWritten);
    for (const QSharedPointer<ZDrovTabSnapshot> &snapshot : qAsConst(record->snapshots.list)) {
        if (snapshot)
            snapshot->persisted = true;
    }
}

void ZDrovTabSnapshotManager::saveSelectedSnapshotsLater()
{
    if (d->appQuitting || d->userSnapshots.isEmpty() || !d->selected || !d->selected->dirty)
        return;
    d->pendingSaveTasks.append([manager = QPointer(this), record = d->selected] {
        if (manager)
            manager->d->saveSnapshotsOf(record);
    });
}

bool ZDrovTabSnapshotManager::event(QEvent *event)
{
    if (event->type() == ZIdleEvent::EventType)
        d->executePendingSaveTasks();
    return QObject::event(event);
}

void ZDrovTabSnapshotManagerPrivate::executePendingSaveTasks()
{
    if (pendingSaveTasks.isEmpty())
        return;
    ZPerfScope perf("ZDrovTabSnapshotManagerPrivate::executePendingSaveTasks");
    logSnapshotInfo("Execute pending tasks for saving...", TasksTag);
    while (!pendingSaveTasks.isEmpty()) {
        const std::function<void()> task = pendingSaveTasks.takeFirst();
        task();
    }
    logSnapshotInfo("All pending tasks for saving have been executed.", TasksTag);
}

void ZDrovTabSnapshotManagerPrivate::ensureAppSignals()
{
    ZDrovApplication *application = drovApp;
    if (!q || appSignalsConnected || !application)
        return;
    QObject::connect(
        application, &QCoreApplication::aboutToQuit, application,
        [manager = q] {
            ZPerfScope perf("ZDrovTabSnapshotManagerPrivate::ensureAppSignals::aboutToQuit");
            if (!manager)
                return;
            ZDrovTabSnapshotManagerPrivate *d = manager->d.get();
            d->appQuitting = true;
            // A sign-out's save may still be queued for the record that it left.
            d->executePendingSaveTasks();
            d->saveSnapshotsOf(d->selected);
        },
        Qt::DirectConnection);
    QObject::connect(
        application, &ZDrovApplication::mainWindowAboutRemove, application,
        [manager = q](ZDrovMainWindow *window) {
            if (window && manager && manager->d->selected)
                manager->d->saveSnapshotsOf(manager->d->selected);
        },
        Qt::DirectConnection);
    appSignalsConnected = true;
}
