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
