#include "zdrovbackupmanager_p.h"

#include "util/unimplemented.h"

QString ZDrovBackupManager::getBackupPath() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

void ZDrovBackupManager::getBackupKeepCacheDays(int *) const
{
    DROV_UNIMPLEMENTED();
}

void ZDrovBackupManager::checkClearBackupCache()
{
    DROV_UNIMPLEMENTED();
}

quint64 ZDrovBackupManager::getBKDirtyInfosSize()
{
    DROV_UNIMPLEMENTED();
    return 0;
}

quint64 ZDrovBackupManager::getClearBKDirtySize()
{
    DROV_UNIMPLEMENTED();
    return 0;
}

int ZDrovBackupManager::getAsyncClearBackupCacheDelaySec()
{
    DROV_UNIMPLEMENTED();
    return 0;
}
