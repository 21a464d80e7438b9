#include "backup/zdrovbackupmanager_p.h"

#include "util/unimplemented.h"

void ZDrovBackupManager::setEnableBackup(bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovBackupManager::onSyncDrovBackupInfo()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovBackupManager::onSyncDrovBackupInfoImpl(int)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovBackupManager::onBackupModeChanged(int, int)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovBackupManager::onBackupDirChange(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovBackupManager::onBackupSwitchStateChanged(bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovBackupManager::onBackupKeepCacheDaysChanged(int)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovBackupManager::onBackupSettingChanged(const QString &, const QMap<QString, QString> &)
{
    DROV_UNIMPLEMENTED();
}
