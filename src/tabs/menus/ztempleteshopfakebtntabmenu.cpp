#include "ztempleteshopfakebtntabmenu.h"

#include "tabs/buttons/zdrovtempleteshoptabbutton.h"
#include "util/unimplemented.h"

ZTempleteShopFakeBtnTabMenu::ZTempleteShopFakeBtnTabMenu(QWidget *parent)
    : ZDrovMenu(parent, ThemedShadow)
{
}

void ZTempleteShopFakeBtnTabMenu::setTabButton(ZDrovTempleteShopTabButton *button)
{
    m_button = button;
}

void ZTempleteShopFakeBtnTabMenu::showMenu(const QPoint &)
{
    DROV_UNIMPLEMENTED();
}

void ZTempleteShopFakeBtnTabMenu::showMenu()
{
    DROV_UNIMPLEMENTED();
}

void ZTempleteShopFakeBtnTabMenu::doLoadDefaults()
{
    DROV_UNIMPLEMENTED();
}

void ZTempleteShopFakeBtnTabMenu::onCloseAction()
{
    DROV_UNIMPLEMENTED();
}

void ZTempleteShopFakeBtnTabMenu::onCloseTipsAction()
{
    DROV_UNIMPLEMENTED();
}

void ZTempleteShopFakeBtnTabMenu::onCloseWidgetHovered()
{
    DROV_UNIMPLEMENTED();
}

void ZTempleteShopFakeBtnTabMenu::addTabCloseForeverTips()
{
    DROV_UNIMPLEMENTED();
}
