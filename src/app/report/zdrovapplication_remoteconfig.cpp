#include "app/zdrovapplication_p.h"

#include "util/remote/zmarkdownpageswitchhelper.h"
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
    if (!q->findChild<ZMarkdownPageSwitchHelper *>(QString(), Qt::FindDirectChildrenOnly))
        (new ZMarkdownPageSwitchHelper(q))->startWatch();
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
