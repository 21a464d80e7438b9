#include "zdrovclosehandlermonitormanger.h"

#include "util/unimplemented.h"

ZDrovCloseHandlerMonitorManger *ZDrovCloseHandlerMonitorManger::instance()
{
    static ZDrovCloseHandlerMonitorManger manager;
    return &manager;
}

void ZDrovCloseHandlerMonitorManger::clearMonitors()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloseHandlerMonitorManger::monitor(ZDrovCloseHandler *, QObject *, const QString &)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovCloseHandlerMonitorManger::isMonitoring(const QObject *) const
{
    DROV_UNIMPLEMENTED();
    return false;
}
