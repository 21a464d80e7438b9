#pragma once

#include "backup/syncsettings/izsynctempspace.h"

#include <QObject>

// Resolves every conflict in favour of the local side.
class ZDROV_EXPORT ZSyncConflictHandleUseMe : public QObject, public IZSyncConflictHandle
{
    Q_OBJECT

public:
    explicit ZSyncConflictHandleUseMe(QObject *parent = nullptr);

    ZSyncDiffInfo handleConflict(ZSyncConflictInfo *conflicts) override;
};
