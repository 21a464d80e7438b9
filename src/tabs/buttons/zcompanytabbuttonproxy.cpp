#include "zcompanytabbuttonproxy.h"

#include "util/unimplemented.h"

ZCompanyTabButtonProxy::ZCompanyTabButtonProxy(QObject *parent)
    : QObject(parent)
{
}

ZCompanyTabButtonProxy *ZCompanyTabButtonProxy::instance()
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

void ZCompanyTabButtonProxy::ensureButtonProxyWithPluginLoaded()
{
    DROV_UNIMPLEMENTED();
}

QString ZCompanyTabButtonProxy::getPluginPath() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

bool ZCompanyTabButtonProxy::handleNotifyActionByTabbar(int, const QVariantMap &, QVariantMap &)
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZCompanyTabButtonProxy::notifyPageChanged(QWidget *, ZDrovSubPage *, bool)
{
    DROV_UNIMPLEMENTED();
}
