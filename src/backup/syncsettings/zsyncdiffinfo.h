#pragma once

#include "backup/syncsettings/isyncvirtualdestruct.h"

#include <QHash>
#include <QList>
#include <QString>

// The records that diff, merge and conflict handling exchange. Keys are full keys, groups joined with '|'.

// One entry of a diff. The "self" side is the item that was compared, the "base" side the item it was compared with.
struct ZSyncDiffItemInfo
{
    enum OptType { Added = 0, Deleted = 1, Modified = 2 };

    int optType = Added;
    QString self_key;
    QString self_value;
    QString base_key;
    QString base_value;

    bool operator==(const ZSyncDiffItemInfo &other) const
    {
        return optType == other.optType && self_key == other.self_key && self_value == other.self_value
               && base_key == other.base_key && base_value == other.base_value;
    }
};

struct ZSyncDiffInfo
{
    QHash<QString, ZSyncDiffItemInfo> items;
};

// A key that both sides changed differently.
struct ZSyncConflictItem
{
    ZSyncDiffItemInfo local;
    ZSyncDiffItemInfo remote;
};

struct ZSyncConflictInfo
{
    QList<ZSyncConflictItem> items;
};

// The record of a commit; in a merge workspace it holds the merged diff, which the workspace owns.
struct ZDROV_EXPORT ZSyncCommitInfo : ISyncVirtualDestruct
{
    QString baseVersion;
    QString headVersion;
    ZSyncDiffInfo *mergedDiff = nullptr;
};

struct ZSyncItemInfo
{
    QString key;
    QString value;
};
