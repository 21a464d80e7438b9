#include "zdrovardoupdateproxy.h"

#include "util/unimplemented.h"

ZDrovArdoUpdateProxy *ZDrovArdoUpdateProxy::instance()
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

bool ZDrovArdoUpdateProxy::getPreUpdateFlag() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovArdoUpdateProxy::setPreUpdateFlag(bool)
{
    DROV_UNIMPLEMENTED();
}

QString ZDrovArdoUpdateProxy::getPreUpdateClickSource() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

QString ZDrovArdoUpdateProxy::getPreUpdateVersion() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

int ZDrovArdoUpdateProxy::geInstallState() const
{
    DROV_UNIMPLEMENTED();
    return 0;
}

void ZDrovArdoUpdateProxy::checkVerion(const QString &)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovArdoUpdateProxy::isUpgradeOptimize() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovArdoUpdateProxy::onLoginWindowClose()
{
    DROV_UNIMPLEMENTED();
}
