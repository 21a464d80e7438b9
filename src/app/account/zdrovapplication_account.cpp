#include "app/zdrovapplication_p.h"

#include "util/unimplemented.h"

bool ZDrovApplication::checkLoginAndRequest(bool)
{
    DROV_UNIMPLEMENTED();
    return false;
}

QStringList ZDrovApplication::getCloudFileidSubPageList() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

void ZDrovApplication::sendSwitchAccountPopupClick(const QString &, const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovApplicationPrivate::_registerSwitchAccountPrepareTask()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovApplicationPrivate::on_cloudSvr_loginStatusChanged()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovApplicationPrivate::on_userLoginStatusChanged()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovApplicationPrivate::on_cloudSvr_cloudDocOpening(const QString &, bool, const QString &, bool,
                                                          const QVariantMap &)
{
    DROV_UNIMPLEMENTED();
}
