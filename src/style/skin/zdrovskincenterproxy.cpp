#include "zdrovskincenterproxy.h"

#include "util/unimplemented.h"

void ZDrovSkinCenterProxy::showSkinCenterDlg(ZDrovMainWindow *, const QString &, const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovSkinCenterProxy::raiseSkinCenterDlg()
{
    DROV_UNIMPLEMENTED();
}

QVariantMap ZDrovSkinCenterProxy::getDrovTidyModeStatus()
{
    DROV_UNIMPLEMENTED();
    return {};
}

QString ZDrovSkinCenterProxy::getTidyModeSettingChangeType(int) const
{
    DROV_UNIMPLEMENTED();
    return {};
}

void ZDrovSkinCenterProxy::informTidyModeSettingChange(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovSkinCenterProxy::notifyStartpageOfficeNavEntryHideText(bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovSkinCenterProxy::notifyStartpageListCompactLayout(bool)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovSkinCenterProxy::isSkinCenterDlgVisible()
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovSkinCenterProxy::checkAppIcon(bool)
{
    DROV_UNIMPLEMENTED();
}

QString ZDrovSkinCenterProxy::getLastAppIcon()
{
    DROV_UNIMPLEMENTED();
    return {};
}
