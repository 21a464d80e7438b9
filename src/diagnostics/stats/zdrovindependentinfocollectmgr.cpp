#include "zdrovindependentinfocollectmgr.h"

#include "util/unimplemented.h"

ZDrovIndependentInfoCollectMgr::ZDrovIndependentInfoCollectMgr(QObject *parent)
    : QObject(parent)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovIndependentInfoCollectMgr::sendIndepententModeStartupInfo()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovIndependentInfoCollectMgr::sendIndepententModeComponentLaunch(int)
{
    DROV_UNIMPLEMENTED();
}
