#include "zdrovbackupmanager_p.h"

#include "util/unimplemented.h"

bool ZDrovBackupManager::isInDirtyList(const QString &) const
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovBackupManager::updateDirtyList(const QString &, bool)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovBackupManager::isNeedRecoverFileBeforUpdate() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

QMap<QString, QStringList> ZDrovBackupManager::getLastOpenFilesBeforUpdate() const
{
    DROV_UNIMPLEMENTED();
    return {};
}
