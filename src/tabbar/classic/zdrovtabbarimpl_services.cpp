#include "zdrovtabbarimpl.h"

#include "util/unimplemented.h"

void ZDrovTabBarImpl::initTempleteShopTab()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBarImpl::initEduWorkBenchTab()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBarImpl::initGovAffairsTab()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBarImpl::initCuravelTab()
{
    DROV_UNIMPLEMENTED();
}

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

void ZDrovTabBarImpl::onTemplateLibBtnClicked()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBarImpl::showTemplateMarketPage()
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

void ZDrovTabBarImpl::onWhatsNewClicked(bool, const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBarImpl::onActivityLinkBtnClicked(bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBarImpl::onCompanyTabCtrlInsertButton(QWidget *, int)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBarImpl::onCompanyTabCtrlRemoveButton(QWidget *)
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

bool ZDrovTabBarImpl::createPromotionTab(const QVariantMap &)
{
    DROV_UNIMPLEMENTED();
    return false;
}
