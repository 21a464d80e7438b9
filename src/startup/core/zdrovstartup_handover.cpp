#include "zdrovstartup_p.h"

#include "util/unimplemented.h"

void ZDrovStartup::startCheckMsgTimer()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovStartup::stopCheckMsgTimer()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovStartup::stopMonitorMemory()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovStartup::checkSharedMemroy()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovStartup::detachShareMemery()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovStartup::jsapiNotRespond(bool)
{
    DROV_UNIMPLEMENTED();
}
