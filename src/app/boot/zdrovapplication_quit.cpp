#include "app/zdrovapplication_p.h"

#include "util/unimplemented.h"

void ZDrovApplication::launchQuitApplication()
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovApplication::isAppClosing() const
{
    return d->closing;
}

void ZDrovApplication::banRestartApp()
{
    DROV_UNIMPLEMENTED();
}

QString ZDrovApplication::traceCloseContext() const
{
    return d->traceCloseContext;
}

void ZDrovApplication::setTraceCloseContext(const QString &context)
{
    d->traceCloseContext = context;
}
