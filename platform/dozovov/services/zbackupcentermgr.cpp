#include "zbackupcentermgr.h"

#include "os/paths.h"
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
    // The backups' folder is made as their writer makes it: a link in its place, which may lead to a folder of the
    // user's, is left as it is and named, and nothing is opened there.
    return (os::isPrivateDir(folder) || os::makePrivateDir(folder)) && zrt::zsafe::exploreTo(folder, false);
}
