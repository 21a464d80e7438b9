#include "zdrovopenfilesourceinfocollectmgr.h"

#include "util/unimplemented.h"

ZDrovOpenFileSourceInfoCollectMgr::ZDrovOpenFileSourceInfoCollectMgr(QObject *parent)
    : QObject(parent)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovOpenFileSourceInfoCollectMgr::isAllowSendFileSrcInfo()
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovOpenFileSourceInfoCollectMgr::sendDocOpenSourceInfo(const QString &, const QString &, const QVariantMap &)
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovOpenFileSourceInfoCollectMgr::sendOpenFileSourceInfoCollect(const QString &, const QString &, const QString &,
                                                                      const QString &, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovOpenFileSourceInfoCollectMgr::processOpenFileInfo(const QString &, HandleMode, const QVariantMap &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovOpenFileSourceInfoCollectMgr::sendOpenFileStorageInfo()
{
    DROV_UNIMPLEMENTED();
}
