#include "zdrovcloudcollectinfomgr.h"

#include "dozovov/stats/zdcinfoc.h"
#include "util/unimplemented.h"
#include "zrt/settings.h"

QString cachedCloudUserId()
{
    static QString userId;
    if (userId.isEmpty())
        userId = zrt::ZArdoCloudSettings().value("userinfo/userid").toString();
    return userId;
}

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

void ZDrovCloudCollectInfoMgr::sendStartPageCollectInfo(const QString &name, const QHash<QString, QString> &fields)
{
    dozovov::postEvent(name, fields);
}

void ZDrovCloudCollectInfoMgr::sendLoginReport(const QString &, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudCollectInfoMgr::sendDocCreateCloudStatusInfo()
{
    DROV_UNIMPLEMENTED();
}
