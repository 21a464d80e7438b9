#include "zdrovstartup_p.h"

#include "util/unimplemented.h"

bool ZDrovStartup::getProcessInitComplete() const
{
    return d->processInitComplete;
}

void ZDrovStartup::setProcessInitComplete()
{
    d->processInitComplete = true;
}

void ZDrovStartup::notifyInitCompleted()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovStartup::processDockMsgStartup()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovStartup::processSoftbusStartup()
{
    DROV_UNIMPLEMENTED();
}

QString ZDrovStartup::appendSupportInfoCmdLine(const QString &commandLine, int) const
{
    DROV_UNIMPLEMENTED();
    return commandLine;
}
