#pragma once

#include "backup/syncsettings/izsynctempspace.h"

#include <QObject>

struct ZSyncCommitInfo;

// The workspace of a pull's merge, from the end of the pull until its result has been taken over.
class ZSyncResloveSpace : public QObject, public IZSyncTempSpace
{
    Q_OBJECT

public:
    explicit ZSyncResloveSpace(QObject *parent = nullptr);
    ~ZSyncResloveSpace() override;

    void setSettingsData(ISyncSettingsData *data) override { m_settingsData = data; }
    ISyncSettingsData *settingsData() override { return m_settingsData; }
    ZSyncDiffInfo *mergedDiff() override;
    ZSyncConflictInfo *conflicts() override { return m_conflicts; }

    // The number of conflicts still open after \a handler decided.
    int resolve(IZSyncConflictHandle *handler);

private:
    ZSyncCommitInfo *m_commitInfo;
    ZSyncConflictInfo *m_conflicts;
    ISyncSettingsData *m_settingsData = nullptr;
};
