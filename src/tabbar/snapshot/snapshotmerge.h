#pragma once

#include "zdrovtabsnapshot.h"

#include <QHash>
#include <QStringList>

#include <functional>

/// A user's snapshots as a write stores them: their ids in order, the first of each id alone, and each one's stored
/// form, by which a change to it is told.
struct StoredSnapshots
{
    QStringList ids;
    QHash<QString, QByteArray> forms;
    QHash<QString, QSharedPointer<ZDrovTabSnapshot>> snapshots;
};

/// The stored form of a snapshot; empty for one that is not stored at all.
using StoredFormOf = std::function<QByteArray(const QSharedPointer<ZDrovTabSnapshot> &)>;

StoredSnapshots storedSnapshotsOf(const ZDrovTabSnapshotList &list, const StoredFormOf &formOf);

/// What the file is to hold when this shell, which last read or wrote it as \a base, now holds \a mine, and the file
/// holds \a onDisk: what another shell of the user has stored meanwhile stays, and only what this shell has changed
/// since \a base is applied to it. A snapshot that this shell removed goes, one that it added or changed takes the
/// place of the file's own or goes to the end, and when it has reordered its snapshots, they take that order among the
/// places that they hold. One that this shell changed but another shell removed stays removed.
ZDrovTabSnapshotList mergedSnapshots(const StoredSnapshots &onDisk, const StoredSnapshots &base,
                                     const StoredSnapshots &mine);
