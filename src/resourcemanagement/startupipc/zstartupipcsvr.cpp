#include "zstartupipcsvr.h"

#include "util/unimplemented.h"

ZStartupIpcSvr *ZStartupIpcSvr::instance()
{
    static ZStartupIpcSvr server;
    return &server;
}

bool ZStartupIpcSvr::startServer(const QString &)
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZStartupIpcSvr::stopServer()
{
    DROV_UNIMPLEMENTED();
}

void ZStartupIpcSvr::closeStartEvent()
{
    DROV_UNIMPLEMENTED();
}
