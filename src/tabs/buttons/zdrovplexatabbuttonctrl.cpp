#include "zdrovplexatabbuttonctrl.h"

#include "util/unimplemented.h"

#include <QWidget>

ZDrovPlexaTabButtonCtrl::ZDrovPlexaTabButtonCtrl(QObject *hostTabBar, ButtonKind kind)
    : QObject(hostTabBar)
    , m_hostTabBar(qobject_cast<QWidget *>(hostTabBar))
    , m_kind(kind)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovPlexaTabButtonCtrl::createPlexaTabButton(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovPlexaTabButtonCtrl::removePlexaTabButton(const QString &)
{
    DROV_UNIMPLEMENTED();
}

QWidget *ZDrovPlexaTabButtonCtrl::tabButton() const
{
    return m_button;
}

void ZDrovPlexaTabButtonCtrl::onButtonClicked()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovPlexaTabButtonCtrl::onSubPageAdded(ZDrovSubPage *)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovPlexaTabButtonCtrl::isTargetTabPageExisted() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovPlexaTabButtonCtrl::slot_onLoginStatusChanged()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovPlexaTabButtonCtrl::slot_onButtonClosedManual()
{
    m_state = ClosedByUser;
}
