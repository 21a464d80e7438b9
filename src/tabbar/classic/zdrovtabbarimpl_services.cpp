#include "zdrovtabbarimpl.h"

#include "util/unimplemented.h"

void ZDrovTabBarImpl::initCoworkPanelBtn()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBarImpl::initOmbrelPanelBtn()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBarImpl::initWebIMDockPanelBtn()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBarImpl::onDockPanelEntryVisibilityChanged(const QString &, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBarImpl::onDockContainerVisibilityChanged(bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBarImpl::setDocCompareMode(bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBarImpl::onShowCoworkPanel(bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBarImpl::onShowOmbrelPanel(bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBarImpl::onShowWebIMDockPanel(bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBarImpl::onShowMessageCenterDockPanel(bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBarImpl::onCoworkBtnShowChanged(bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBarImpl::onOmbrelBtnShowChanged(bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBarImpl::onClearEnterRedPoint()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBarImpl::onMsgCenterV2SwitchChanged(bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBarImpl::onMsgIconEnableChanged(bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBarImpl::onMsgIconPointEnableChanged(bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBarImpl::onUnshownMsgFlagChanged(bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBarImpl::saveCoworkDockPanelShow(bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBarImpl::saveOmbrelDockPanelShow(bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBarImpl::updateMsgCenterBtnVisibility()
{
    DROV_UNIMPLEMENTED();
}
