#pragma once

#include "backup/syncsettings/isyncvirtualdestruct.h"

class ISyncSettingsData;
struct ZSyncConflictInfo;
struct ZSyncDiffInfo;

// The workspace of a three-way merge: the remote copy, the merged diff and the conflicts still open.
class ZDROV_EXPORT IZSyncTempSpace : public ISyncVirtualDestruct
{
public:
    // Stores the remote copy; the previous one is not deleted.
    virtual void setSettingsData(ISyncSettingsData *data) = 0;
    virtual ISyncSettingsData *settingsData() = 0;
    virtual ZSyncDiffInfo *mergedDiff() = 0;
    virtual ZSyncConflictInfo *conflicts() = 0;
};

// Decides conflicts: for each key it decides, the diff entry that shall stand.
class ZDROV_EXPORT IZSyncConflictHandle : public ISyncVirtualDestruct
{
public:
    virtual ZSyncDiffInfo handleConflict(ZSyncConflictInfo *conflicts) = 0;
};
