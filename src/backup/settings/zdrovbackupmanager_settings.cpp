#include "backup/zdrovbackupmanager_p.h"

#include "util/unimplemented.h"

void ZDrovBackupManager::setEnableBackup(bool)
{
    DROV_UNIMPLEMENTED();
}
