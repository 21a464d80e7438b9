#include "zdrovplexatabbuttonctrl.h"

#include "util/unimplemented.h"

void ZDrovPlexaTabButtonCtrl::onSubPageAdded(ZDrovSubPage *)
{
    DROV_UNIMPLEMENTED();
}

ZDrovPlexaTabButtonCtrl::ZDrovPlexaTabButtonCtrl(QObject *hostTabBar, ButtonKind)
    : QObject(hostTabBar)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovPlexaTabButtonCtrl::createPlexaTabButton(const QString &)
{
    DROV_UNIMPLEMENTED();
}
