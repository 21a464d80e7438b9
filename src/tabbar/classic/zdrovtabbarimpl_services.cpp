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

void ZDrovTabBarImpl::initCrossTerminalBtn()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBarImpl::initAppMarketBtn()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBarImpl::initMobileBtn()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBarImpl::showCrossTerminalPanelFromButton()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBarImpl::onEntryControlUpdate(bool, const QString &)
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

void ZDrovTabBarImpl::showCrossTerminalPanel(const QString &, const QVariantMap &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBarImpl::showSendMyDevicePanel(const QString &, const QString &, const QString &, const QString &,
                                            const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBarImpl::onAppMarketBtnClick(bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBarImpl::onAppMarketBtnHover()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBarImpl::onAppMarketAboutToHide()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBarImpl::onCrossTerminalBtnClick(bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBarImpl::onCrossTerminalAboutToHide()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBarImpl::onCrossTerminalPanelInitFailed()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBarImpl::onDeviceTagsCountChanged(int)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBarImpl::onShowGuideDownloadWidget(bool)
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

void ZDrovTabBarImpl::postTopRightEntranceHoverEvent()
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
