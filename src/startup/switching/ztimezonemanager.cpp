#include "ztimezonemanager.h"

#include "util/unimplemented.h"

namespace ztimezone {

ZTimeZoneManager::ZTimeZoneManager(QObject *parent)
    : QObject(parent)
{
    DROV_UNIMPLEMENTED();
}

void ZTimeZoneManager::updateTimeZone()
{
    DROV_UNIMPLEMENTED();
}

} // namespace ztimezone
