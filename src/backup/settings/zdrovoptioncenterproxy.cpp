#include "zdrovoptioncenterproxy.h"

#include "util/unimplemented.h"

ZDrovOptionCenterProxy::ZDrovOptionCenterProxy(QObject *parent)
    : QObject(parent)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovOptionCenterProxy::optionTabCloseByDblClick() const
{
    DROV_UNIMPLEMENTED();
    return defaultTabCloseByDblClick();
}

void ZDrovOptionCenterProxy::notifyGetAutoSaveGlobalSwitch(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovOptionCenterProxy::setAutoSaveGlobalSwitchByHalvern(bool)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovOptionCenterProxy::openOptionPage(QWidget *, const QString &, const QStringList &)
{
    DROV_UNIMPLEMENTED();
    return false;
}
