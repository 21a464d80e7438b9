#include "zdrovbackupmanager_p.h"

#include "util/unimplemented.h"

bool ZDrovBackupManager::hasCrash() const
{
    return d->hasCrash;
}

void ZDrovBackupManager::setAppRunningTag()
{
    DROV_UNIMPLEMENTED();
}
