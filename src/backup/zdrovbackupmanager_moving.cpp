#include "zdrovbackupmanager_p.h"

#include "util/unimplemented.h"

bool ZDrovBackupManager::moveBackupFiles(void (*)())
{
    DROV_UNIMPLEMENTED();
    return true;
}

bool ZDrovBackupManager::isMovingBackupFils()
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovBackupManager::moveAutoRecoverFilePathRecode()
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovBackupManager::hasOldAutoRecoverPath() const
{
    DROV_UNIMPLEMENTED();
    return false;
}
