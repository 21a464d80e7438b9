#include "zdrovappinfocollectmgr.h"

#include "util/unimplemented.h"

ZDrovAppInfoCollectMgr::ZDrovAppInfoCollectMgr(QObject *parent)
    : QObject(parent)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovAppInfoCollectMgr::updateCurrentPageType(ZDrovMainWindow *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovAppInfoCollectMgr::closeActiveTiming()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovAppInfoCollectMgr::sendAppSurviveInfo()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovAppInfoCollectMgr::sendTabCoexistInfo()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovAppInfoCollectMgr::postFileTagShow(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovAppInfoCollectMgr::postFileTagTextLinkShow(const QString &, const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovAppInfoCollectMgr::postFileTagTextLinkClick(const QString &, const QString &)
{
    DROV_UNIMPLEMENTED();
}
