#pragma once

#include "orderedhash.h"
#include "snapshotmerge.h"
#include "zdrovtabsnapshotmanager.h"

#include <QHash>
#include <QPointer>

#include <functional>
#include <memory>

class ZDrovAbstractPersistentStrategy;

/// One user's snapshots.
struct ZDrovUserTabSnapshots
{
    OrderedHash<QString, QSharedPointer<ZDrovTabSnapshot>> snapshots;
    /// Empty for the state in which nobody is signed in, which is never read or written.
    QString userId;
    /// Changed since the last write.
    bool dirty = false;
    /// The user's file has been read, or written.
    bool loaded = false;
    /// Copies of what this shell last read from the user's file or wrote to it. Another shell of the user writes the
    /// same file: a write applies to it only what this shell has changed since.
    ZDrovTabSnapshotList stored;
    /// Why the file could not be read when it was last tried, so that the user hears of it once.
    QString unreadable;
};
using ZDrovUserTabSnapshotsPtr = QSharedPointer<ZDrovUserTabSnapshots>;

/// The most snapshots that a user keeps; beyond it the oldest go.
constexpr int MaxSnapshotsPerUser = 200;

class ZDrovTabSnapshotManagerPrivate
{
public:
    using Filter = std::function<bool(const ZDrovTabSnapshot &)>;

    explicit ZDrovTabSnapshotManagerPrivate(ZDrovTabSnapshotManager *manager);
    ~ZDrovTabSnapshotManagerPrivate();

    static ZDrovTabSnapshotManagerPrivate *get(ZDrovTabSnapshotManager *manager) { return manager->d.get(); }

    /// The cached record, or a new one read from the user's file.
    ZDrovUserTabSnapshotsPtr snapshotsOfUser(const QString &userId);
    static ZDrovTabSnapshotList copySnapshots(const ZDrovUserTabSnapshotsPtr &record, const Filter &filter = {});
    /// Fills \a snapshot from the tab's present content.
    void updateSnapshot(ZDrovTab *tab, const QString &userId, const QSharedPointer<ZDrovTabSnapshot> &snapshot);
    QSharedPointer<ZDrovTabSnapshot> findSnapshotOf(ZDrovTab *tab) const;
    bool mayChange(const ZDrovTab *tab) const { return !appQuitting && tab && selected; }
    void shrinkToLimit(const ZDrovUserTabSnapshotsPtr &record, const char *tag);
    /// Hands the snapshots of the signed-out state to the account that signs in, or the other way round.
    void passSnapshotsOn(const ZDrovUserTabSnapshotsPtr &last, const ZDrovUserTabSnapshotsPtr &next);

    // Reading and writing
    void ensureStrategy();
    ZDrovUserTabSnapshotsPtr loadSnapshotsOf(const QString &userId);
    void ensureSnapshotsLoaded(const ZDrovUserTabSnapshotsPtr &record);
    void saveSnapshotsOf(const ZDrovUserTabSnapshotsPtr &record);
    /// The stored form of each snapshot of \a list that a write keeps.
    StoredSnapshots storedSnapshotsIn(const ZDrovTabSnapshotList &list);
    void executePendingSaveTasks();
    void ensureAppSignals();

    QHash<QString, ZDrovUserTabSnapshotsPtr> userSnapshots;
    ZDrovUserTabSnapshotsPtr selected;
    std::unique_ptr<ZDrovAbstractPersistentStrategy> strategy;
    const QPointer<ZDrovTabSnapshotManager> q;
    bool appSignalsConnected = false;
    bool appQuitting = false;
    QList<std::function<void()>> pendingSaveTasks;
    /// Run as a save is about to put its file in place, for tests of another shell that writes meanwhile.
    std::function<void()> beforeSnapshotsCommitted;
};
