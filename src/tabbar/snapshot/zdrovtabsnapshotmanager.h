#pragma once

#include "zdrovtabsnapshot.h"

#include <QObject>

#include <functional>
#include <memory>

class ZDrovTabSnapshotManagerPrivate;

/// Keeps, per user, a snapshot of each locked tab, from which the tab comes back at the next start. One user's
/// snapshots are selected at a time: the signed-in account's, or those of nobody while nobody is signed in.
class ZDrovTabSnapshotManager : public QObject
{
    Q_OBJECT

public:
    /// Null while locked tabs are not restored.
    static ZDrovTabSnapshotManager *instance();
    /// Empty when the tab has no snapshot.
    static QString snapshotIdOf(const ZDrovTab *tab);

    ~ZDrovTabSnapshotManager() override;

    void addSnapshot(ZDrovTab *tab);
    void updateSnapshot(ZDrovTab *tab);
    void removeSnapshot(ZDrovTab *tab);

    /// The id is empty while nobody is signed in.
    void selectSnapshots(const QString &userId);
    /// Copies of the selected snapshots that a window of this process shows.
    ZDrovTabSnapshotList snapshotsForLaunchMode() const;
    bool hasSelectedSnapshots() const;
    void sortSelectedSnapshots(const std::function<bool(const QString &firstId, const QString &secondId)> &goesBefore);
    /// Queues a write of the selected snapshots for the next idle moment, when they have changed.
    void saveSelectedSnapshotsLater();

signals:
    /// Both lists are copies.
    void selectedSnapshotsAboutToChange(const ZDrovTabSnapshotList &previous, const ZDrovTabSnapshotList &next);
    void selectedSnapshotsChanged(const ZDrovTabSnapshotList &previous, const ZDrovTabSnapshotList &next);

protected:
    bool event(QEvent *event) override;

private:
    explicit ZDrovTabSnapshotManager(QObject *parent);

    friend class ZDrovTabSnapshotManagerPrivate;
    const std::unique_ptr<ZDrovTabSnapshotManagerPrivate> d;
};
