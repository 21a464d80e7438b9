#include "zdrovoptioncenterproxy.h"

#include "app/zdrovapplication.h"
#include "backup/settings/zdrovcachemanager.h"
#include "backup/zdrovbackupmanager.h"

QString ZDrovOptionCenterProxy::getOtherCacheSize() const
{
    ZDrovBackupManager *backups = drovApp ? drovApp->getBackupMgr() : nullptr;
    const qint64 oldBackups = backups ? qint64(backups->getBKDirtyInfosSize()) : 0;
    return QString::number(ZDrovCacheManager::instance()->tileCacheSize() + oldBackups);
}

QString ZDrovOptionCenterProxy::clearOtherCache()
{
    ZDrovCacheManager *caches = ZDrovCacheManager::instance();
    caches->clearTileCache();
    if (ZDrovBackupManager *backups = drovApp ? drovApp->getBackupMgr() : nullptr)
        backups->getClearBKDirtySize();
    caches->reportCacheToBeCleaned();
    return QStringLiteral("0");
}

QString ZDrovOptionCenterProxy::temporaryCacheSizeReqId() const
{
    return ZDrovCacheManager::instance()->requestSandboxCloudCacheSize();
}

QString ZDrovOptionCenterProxy::clearTemporaryCacheReqId()
{
    return ZDrovCacheManager::instance()->requestClearSandboxCloudCache();
}

bool ZDrovOptionCenterProxy::isAutoCleanCloudCacheEnable() const
{
    return false;
}

void ZDrovOptionCenterProxy::setAutoCleanCloudCacheEnable(bool) {}
