#include "zbackupcentermgr.h"

#include "zrt/zbackupcenterhelper.h"
#include "zrt/zprocess.h"

#include <QDir>

ZBackupCenterMgr *ZBackupCenterMgr::instance()
{
    static ZBackupCenterMgr manager;
    return &manager;
}

ZBackupCenterMgr::PageType ZBackupCenterMgr::convertPageType(const QString &name)
{
    return PageType(name.toInt());
}

bool ZBackupCenterMgr::openBackupCenter(PageType, const QVariantMap &)
{
    return openBackupDir();
}

bool ZBackupCenterMgr::openBackupDir()
{
    const QString folder = ZBackupCenterHelper::backupPath();
    return QDir().mkpath(folder) && zrt::zsafe::exploreTo(folder, false);
}
