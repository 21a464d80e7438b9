#pragma once

#include "zdrovtabsnapshot.h"

#include <QByteArray>

#include <functional>

/// Turns a user's snapshots into the bytes of the user's file and back.
class ZDrovAbstractPersistentStrategy
{
public:
    using KeyFilter = std::function<bool(const QString &key)>;

    virtual ~ZDrovAbstractPersistentStrategy() = default;
    /// Only recoverable snapshots with an id and a ref, and only the extra data that \a acceptsKey takes.
    virtual QByteArray serialize(const ZDrovTabSnapshotList &snapshots, const KeyFilter &acceptsKey) = 0;
    /// New snapshots in the order of the file; none for a file that does not parse.
    virtual ZDrovTabSnapshotList deserialize(const QByteArray &bytes) = 0;
};

/// "snapshots.xml": a root "snapshots" of "snapshot" elements, each with its "extData" children.
class ZDrovXmlPersistentStrategy : public ZDrovAbstractPersistentStrategy
{
public:
    QByteArray serialize(const ZDrovTabSnapshotList &snapshots, const KeyFilter &acceptsKey) override;
    ZDrovTabSnapshotList deserialize(const QByteArray &bytes) override;
};

/// What is wrong with the bytes of a snapshots file that does not parse or has no root "snapshots"; empty for a sound
/// one.
QString _snapshotsDamage(const QByteArray &bytes);
/// Derives the extra data that the file leaves out.
void _completeLoadedSnapshot(const QSharedPointer<ZDrovTabSnapshot> &snapshot);
/// Both are empty for the empty user id, and for one that is not a single plain path component.
QString _snapshotsDirOf(const QString &userId);
QString _snapshotsFileOf(const QString &userId);
