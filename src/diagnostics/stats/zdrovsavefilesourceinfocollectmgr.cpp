#include "zdrovsavefilesourceinfocollectmgr.h"

#include "util/unimplemented.h"

ZDrovSaveFileSourceInfoCollectMgr::ZDrovSaveFileSourceInfoCollectMgr(QObject *parent)
    : QObject(parent)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovSaveFileSourceInfoCollectMgr::processSaveFileInfo(HandleMode, const QVariantMap &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovSaveFileSourceInfoCollectMgr::sendStoredSaveFileInfo()
{
    DROV_UNIMPLEMENTED();
}
