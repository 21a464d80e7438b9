#include "zdrovcloudcollectinfomgr.h"

#include "util/unimplemented.h"

ZDrovCloudCollectInfoMgr::ZDrovCloudCollectInfoMgr(QObject *parent)
    : QObject(parent)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovCloudCollectInfoMgr::isLegacy2DcInfoCollectEnable()
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovCloudCollectInfoMgr::sendFileAssoInfo()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudCollectInfoMgr::sendCooperationFileOpen(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudCollectInfoMgr::sendStartPageCollectInfo(const QString &, const QHash<QString, QString> &)
{
    DROV_UNIMPLEMENTED();
}
