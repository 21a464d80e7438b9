#include "app/zdrovapplication_p.h"

#include "util/unimplemented.h"

void ZDrovApplicationPrivate::_regWNS()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovApplicationPrivate::loadDriverPlugin(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovApplicationPrivate::_InitMdPageSwitchHelper()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovApplicationPrivate::ensureSmartDispatchVorn()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovApplicationPrivate::ensureMsProtocolVorn()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovApplicationPrivate::ensureOnlinePatentVorn()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovApplicationPrivate::onZotelVesquoDataReady(qint64, qint64)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovApplicationPrivate::onZotelLantrelInitFinished(qint64)
{
    DROV_UNIMPLEMENTED();
}
