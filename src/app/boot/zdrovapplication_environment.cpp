#include "app/zdrovapplication_p.h"

#include "util/unimplemented.h"

bool ZDrovApplication::showEulaDialog(void (*)())
{
    DROV_UNIMPLEMENTED();
    return true;
}

QString ZDrovApplication::getAppUserModelID() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

void ZDrovApplication::notifySwitchSkinName(const QString &, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovApplication::updateTimeZone()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovApplication::rebuildDrovDeviceDependentResources()
{
    DROV_UNIMPLEMENTED();
}
