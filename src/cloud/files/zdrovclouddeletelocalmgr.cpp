#include "zdrovclouddeletelocalmgr.h"

#include "cloud/service/zdrovcloudsvrproxy.h"
#include "util/unimplemented.h"

ZDrovCloudDeleteLocalMgr::ZDrovCloudDeleteLocalMgr(ZDrovCloudSvrProxy *proxy)
    : QObject(proxy)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudDeleteLocalMgr::slot_halvernNotify(const QString &, const QMap<QString, QString> &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudDeleteLocalMgr::slot_subPageRemoved(ZDrovSubPage *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudDeleteLocalMgr::slot_mainWindowAdded(ZDrovMainWindow *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudDeleteLocalMgr::slot_notifyActionsMapDefault(const QMap<QString, QString> &)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovCloudDeleteLocalMgr::moveToRecycleBin(const QString &)
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovCloudDeleteLocalMgr::deleteLocalFile(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudDeleteLocalMgr::removeRecentRecords(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudDeleteLocalMgr::removeCloudRecord(const QMap<QString, QString> &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudDeleteLocalMgr::watchSubPages(ZDrovMainWindow *)
{
    DROV_UNIMPLEMENTED();
}
