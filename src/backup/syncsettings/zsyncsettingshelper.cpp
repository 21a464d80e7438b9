/*
 * Compares settings items key by key and merges the resulting diffs. mergeThreeWay diffs local and
 * remote against the same base and hands both diffs to merge. There a change made on one side, or
 * made alike on both, ends in the merged diff, while a key changed differently becomes a conflict
 * pair for the caller to settle.
 */
#include "zsyncsettingshelper.h"

#include "backup/syncsettings/isyncsettingsdata.h"
#include "backup/syncsettings/izsynctempspace.h"
#include "backup/syncsettings/zsyncdiffinfo.h"
#include "util/settings/log.h"

#include <QScopedPointer>

namespace ZSyncSettingsHelper {

// A null item counts as empty. With self {a=1, b=2} and other {b=3, c=4} the diff holds a as
// Added, b as Modified and c as Deleted; equal values leave no entry.
int diff(ISyncSettingsData *self, ISyncSettingsData *other, ZSyncDiffInfo **out, bool *owned)
{
    if (!out)
        return -1;
    auto *result = new ZSyncDiffInfo;
    const QStringList selfKeys = self ? self->fullKeys() : QStringList();
    QStringList otherKeys = other ? other->fullKeys() : QStringList();
    for (const QString &key : selfKeys) {
        const QString selfValue = self->value(key, {});
        if (!other || !otherKeys.contains(key)) {
            result->items.insert(key, {ZSyncDiffItemInfo::Added, key, selfValue, key, {}});
            continue;
        }
        const QString otherValue = other->value(key, {});
        if (selfValue != otherValue)
            result->items.insert(key, {ZSyncDiffItemInfo::Modified, key, selfValue, key, otherValue});
        // Keys found on both sides are struck out, so what is left after the loop exists only in
        // other.
        otherKeys.removeAll(key);
    }
    for (const QString &key : qAsConst(otherKeys))
        result->items.insert(key, {ZSyncDiffItemInfo::Deleted, key, {}, key, other->value(key, {})});
    *out = result;
    if (owned)
        *owned = true;
    return 0;
}

// Local, remote and merged must not be null; only debugOutput accepts that.
int merge(ZSyncDiffInfo *local, ZSyncDiffInfo *remote, ZSyncDiffInfo *merged, ZSyncConflictInfo *conflicts)
{
    debugOutput(local);
    debugOutput(remote);
    for (auto it = local->items.cbegin(); it != local->items.cend(); ++it) {
        const ZSyncDiffItemInfo &mine = it.value();
        const auto theirs = remote->items.constFind(it.key());
        if (theirs == remote->items.cend()) {
            merged->items.insert(it.key(), mine);
            continue;
        }
        // Two deletions agree whatever values they carry; otherwise both type and new value must
        // match. An equal change is not inserted here but stays in remote and arrives with the
        // second pass.
        const bool differ = mine.optType != theirs->optType
                            || (mine.optType != ZSyncDiffItemInfo::Deleted && mine.self_value != theirs->self_value);
        if (differ) {
            // The pair is copied before the removal, since theirs points into remote. The removal
            // then keeps the conflicting key out of the second pass.
            conflicts->items.append({mine, *theirs});
            remote->items.remove(it.key());
        }
    }
    if (merged->items.isEmpty()) {
        merged->items = remote->items;
    } else {
        for (auto it = remote->items.cbegin(); it != remote->items.cend(); ++it) {
            // An entry that is already merged wins over the remote one.
            if (!merged->items.contains(it.key()))
                merged->items.insert(it.key(), it.value());
        }
    }
    return 0;
}

int mergeThreeWay(ISyncSettingsData *local, ISyncSettingsData *remote, ISyncSettingsData *base, IZSyncTempSpace *space)
{
    ZSyncDiffInfo *localDiff = nullptr;
    ZSyncDiffInfo *remoteDiff = nullptr;
    diff(local, base, &localDiff, nullptr);
    diff(remote, base, &remoteDiff, nullptr);
    // Both diffs must live until merge returns, as it reads them and edits the remote one in
    // place.
    const QScopedPointer<ZSyncDiffInfo> ownLocal(localDiff);
    const QScopedPointer<ZSyncDiffInfo> ownRemote(remoteDiff);
    merge(localDiff, remoteDiff, space->mergedDiff(), space->conflicts());
    return space->conflicts()->items.size();
}

void debugOutput(const ZSyncDiffInfo *diff)
{
    if (!diff)
        return;
    for (auto it = diff->items.cbegin(); it != diff->items.cend(); ++it) {
        // One substitution, so that a "%1" in a key or a value is logged as it stands.
        writeLogInfo(QStringLiteral("lhIt.key : %1; lhIt.optType : %2; lhIt.self_value : %3")
                         .arg(it.key(), QString::number(it->optType), it->self_value),
                     QStringLiteral("ZSyncSettingsHelper::debugOutput"));
    }
}

} // namespace ZSyncSettingsHelper
