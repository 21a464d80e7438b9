#include "zdrovoptioncenterproxy.h"

#include "app/zdrovapplication.h"
#include "backup/settings/zdrovcachemanager.h"
#include "backup/zdrovbackupmanager.h"
#include "dozovov/widgets/zlitecontentdlg.h"
#include "mainwindow/zdrovmainwindow.h"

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
    QString heldBack;
    if (ZDrovBackupManager *backups = drovApp ? drovApp->getBackupMgr() : nullptr)
        backups->getClearBKDirtySize(&heldBack);
    // The options centre counts the old backups as cleared: the user learns that they are not, and why.
    if (!heldBack.isEmpty()) {
        auto *box = new ZLiteContentDlg(drovApp->currentDrovMainWindow(), ZLiteContentDlg::WarningIcon);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setTitle(tr("Old backups are kept"));
        box->setContent(tr("The old backups were not cleared: a list of unsaved documents cannot be read, and it may "
                           "name any of them. They are cleared once it can be read."));
        box->setOnlyButton();
        box->setButtonText(ZLiteContentDlg::ConfirmButton, tr("OK"));
        box->show();
    }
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
