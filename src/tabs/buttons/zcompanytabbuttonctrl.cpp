#include "zcompanytabbuttonctrl.h"

#include "util/unimplemented.h"

#include <QWidget>

ZCompanyTabButtonCtrl::ZCompanyTabButtonCtrl(ZDrovTabBar *, QObject *parent)
    : QObject(parent)
{
    DROV_UNIMPLEMENTED();
}

void ZCompanyTabButtonCtrl::init(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZCompanyTabButtonCtrl::notifyPageAdded(ZDrovSubPage *)
{
    DROV_UNIMPLEMENTED();
}

void ZCompanyTabButtonCtrl::notifyPageRemoved(ZDrovSubPage *)
{
    DROV_UNIMPLEMENTED();
}

void ZCompanyTabButtonCtrl::onLoginStatusChanged()
{
    DROV_UNIMPLEMENTED();
}

void ZCompanyTabButtonCtrl::onRequestInsertButton(QWidget *, QWidget *, int)
{
    DROV_UNIMPLEMENTED();
}

void ZCompanyTabButtonCtrl::onRequestRemoveButton(QWidget *, QWidget *)
{
    DROV_UNIMPLEMENTED();
}

namespace companytab {

QString currentUserId()
{
    DROV_UNIMPLEMENTED();
    return {};
}

QString currentCompanyId()
{
    DROV_UNIMPLEMENTED();
    return {};
}

QString companyAccountKey()
{
    DROV_UNIMPLEMENTED();
    return {};
}

bool isAccountSwitching()
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool isNonCompanyAccountAllowed()
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool isCompanyPlexaButtonEnabled()
{
    DROV_UNIMPLEMENTED();
    return false;
}

} // namespace companytab
