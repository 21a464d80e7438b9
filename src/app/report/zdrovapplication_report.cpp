#include "app/zdrovapplication_p.h"

#include "util/unimplemented.h"

void ZDrovApplication::setOpenFileSource(const QString &, const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovApplicationPrivate::sendAppStartInfoColl()
{
    DROV_UNIMPLEMENTED();
}
