/*
 * Owns what a merge works with: the merged diff, the open conflicts and the remote copy. Whoever
 * takes the remote copy over must first set it to null here, or the destructor deletes it.
 */
#include "zsyncreslovespace.h"

#include "backup/syncsettings/isyncsettingsdata.h"
#include "backup/syncsettings/zsyncdiffinfo.h"
#include "backup/syncsettings/zsyncsettingshelper.h"

ZSyncResloveSpace::ZSyncResloveSpace(QObject *parent)
    : QObject(parent)
    , m_commitInfo(new ZSyncCommitInfo)
    , m_conflicts(new ZSyncConflictInfo)
{
    m_commitInfo->mergedDiff = new ZSyncDiffInfo;
}

ZSyncResloveSpace::~ZSyncResloveSpace()
{
    delete m_commitInfo->mergedDiff;
    delete m_commitInfo;
    delete m_conflicts;
    delete m_settingsData;
}

ZSyncDiffInfo *ZSyncResloveSpace::mergedDiff()
{
    return m_commitInfo->mergedDiff;
}

int ZSyncResloveSpace::resolve(IZSyncConflictHandle *handler)
{
    ZSyncDiffInfo resolution = handler ? handler->handleConflict(m_conflicts) : ZSyncDiffInfo();
    ZSyncDiffInfo *oldMerged = m_commitInfo->mergedDiff;
    ZSyncConflictInfo *oldConflicts = m_conflicts;
    // The merge reads the old diff while filling new ones, so the old objects are freed only
    // afterwards. Pointers obtained earlier from mergedDiff() or conflicts() dangle from then on.
    m_commitInfo->mergedDiff = new ZSyncDiffInfo;
    m_conflicts = new ZSyncConflictInfo;
    ZSyncSettingsHelper::merge(oldMerged, &resolution, m_commitInfo->mergedDiff, m_conflicts);
    delete oldMerged;
    delete oldConflicts;
    return m_conflicts->items.size();
}
