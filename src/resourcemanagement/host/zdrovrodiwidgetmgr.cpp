#include "zdrovrodiwidgetmgr.h"

#include "util/unimplemented.h"

ZDrovRodiWidgetMgr::ZDrovRodiWidgetMgr(QObject *parent)
    : QObject(parent)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovRodiWidgetMgr::canActivatePage(ZDrovMainWindow *, int)
{
    DROV_UNIMPLEMENTED();
    return true;
}

bool ZDrovRodiWidgetMgr::hasSelectRngDlg() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovRodiWidgetMgr::isCurrentFollower(qint64) const
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovRodiWidgetMgr::setMainWindowTypeOperable(ZDrovMainWindow *, int, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovRodiWidgetMgr::tipsSelectRngExist(int, bool) const
{
    DROV_UNIMPLEMENTED();
}
