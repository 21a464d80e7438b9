#include "zdrovplugincollectinfomgr.h"

#include "util/unimplemented.h"

ZDrovPluginCollectInfoMgr::ZDrovPluginCollectInfoMgr(QObject *parent)
    : QObject(parent)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovPluginCollectInfoMgr::sendPluginInfoCollect(const QString &, const QString &, const QString &,
                                                      const QString &)
{
    DROV_UNIMPLEMENTED();
}
