#include "zcompanytabbuttonctrl.h"

#include "util/unimplemented.h"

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
