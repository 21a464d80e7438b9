#include "zdrovlaunchaimgr.h"

#include "util/unimplemented.h"

ZDrovLaunchAiMgr::ZDrovLaunchAiMgr(QObject *parent)
    : QObject(parent)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovLaunchAiMgr::notifyLaunchAiByCmdLine(const QStringList &)
{
    DROV_UNIMPLEMENTED();
}
