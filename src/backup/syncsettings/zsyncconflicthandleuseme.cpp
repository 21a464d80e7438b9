/*
 * Answers each conflict with its local entry, copied whole, so a key deleted locally stays a
 * deletion; a null list gives an empty resolution.
 */
#include "zsyncconflicthandleuseme.h"

#include "backup/syncsettings/zsyncdiffinfo.h"

ZSyncConflictHandleUseMe::ZSyncConflictHandleUseMe(QObject *parent)
    : QObject(parent)
{
}

ZSyncDiffInfo ZSyncConflictHandleUseMe::handleConflict(ZSyncConflictInfo *conflicts)
{
    ZSyncDiffInfo resolution;
    if (!conflicts)
        return resolution;
    for (const ZSyncConflictItem &conflict : qAsConst(conflicts->items))
        resolution.items.insert(conflict.local.self_key, conflict.local);
    return resolution;
}
