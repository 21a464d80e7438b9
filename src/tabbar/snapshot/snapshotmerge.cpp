/*
 * Merges three states of one snapshot list by id, with no access to the file itself.
 * storedSnapshotsOf turns a list into ids and stored forms, and mergedSnapshots compares those
 * forms, so a difference that the form leaves out counts as no change.
 */
#include "snapshotmerge.h"

#include <QSet>

namespace {

/// The ids of \a ids that \a among holds, in the order of \a ids.
QStringList heldBy(const QStringList &ids, const StoredSnapshots &among)
{
    QStringList held;
    for (const QString &id : ids) {
        if (among.forms.contains(id))
            held << id;
    }
    return held;
}

} // namespace

StoredSnapshots storedSnapshotsOf(const ZDrovTabSnapshotList &list, const StoredFormOf &formOf)
{
    StoredSnapshots stored;
    for (const QSharedPointer<ZDrovTabSnapshot> &snapshot : list) {
        if (!snapshot || stored.forms.contains(snapshot->id))
            continue;
        const QByteArray form = formOf(snapshot);
        if (form.isEmpty())
            continue;
        stored.ids << snapshot->id;
        stored.forms.insert(snapshot->id, form);
        stored.snapshots.insert(snapshot->id, snapshot);
    }
    return stored;
}

ZDrovTabSnapshotList mergedSnapshots(const StoredSnapshots &onDisk, const StoredSnapshots &base,
                                     const StoredSnapshots &mine)
{
    QStringList order;
    QHash<QString, QSharedPointer<ZDrovTabSnapshot>> chosen;
    for (const QString &id : onDisk.ids) {
        // Known at the base but gone here means that this shell removed it.
        if (base.forms.contains(id) && !mine.forms.contains(id))
            continue;
        order << id;
        chosen.insert(id, onDisk.snapshots.value(id));
    }
    for (const QString &id : mine.ids) {
        const bool added = !base.forms.contains(id);
        if (!added && base.forms.value(id) == mine.forms.value(id))
            continue;
        if (chosen.contains(id)) {
            chosen.insert(id, mine.snapshots.value(id));
        } else if (added) {
            order << id;
            chosen.insert(id, mine.snapshots.value(id));
        }
    }

    // Only an order that this shell gave its snapshots is imposed: one that another shell gave its own stays.
    if (heldBy(mine.ids, base) != heldBy(base.ids, mine)) {
        QStringList ownInOrder;
        for (const QString &id : mine.ids) {
            if (chosen.contains(id))
                ownInOrder << id;
        }
        // The other shell's ids keep their places: with the file at A X B C and mine at C A B, the
        // result is C X A B.
        int next = 0;
        for (QString &id : order) {
            if (mine.forms.contains(id))
                id = ownInOrder.value(next++);
        }
    }

    ZDrovTabSnapshotList merged;
    for (const QString &id : qAsConst(order))
        merged << chosen.value(id);
    return merged;
}
