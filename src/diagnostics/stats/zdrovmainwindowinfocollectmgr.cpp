#include "zdrovmainwindowinfocollectmgr.h"

#include "util/unimplemented.h"

ZDrovMainWindowInfoCollectMgr::ZDrovMainWindowInfoCollectMgr(QObject *parent)
    : QObject(parent)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindowInfoCollectMgr::collectTabList()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindowInfoCollectMgr::sendWindowSurviveInfo()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindowInfoCollectMgr::postTabMoveInfo(ZDrovMainWindow *, ZDrovMainWindow *, ZDrovSubPage *, MoveTrigger,
                                                    MoveKind)
{
    DROV_UNIMPLEMENTED();
}
