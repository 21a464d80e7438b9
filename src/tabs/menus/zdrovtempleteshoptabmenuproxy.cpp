#include "zdrovtempleteshoptabmenuproxy.h"

#include "pages/model/zdrovsubpage.h"
#include "util/unimplemented.h"
#include "zdrovtabmenu.h"

ZDrovTempleteShopTabMenuProxy::ZDrovTempleteShopTabMenuProxy(ZDrovTabMenu *menu, ZDrovSubPage *subPage)
    : QObject(menu)
    , m_menu(menu)
{
    if (!menu || !subPage)
        return;
    menu->addTabFixRelatedAction();
    menu->addTabWorkAreaAction();
    if (subPage->isClosable()) {
        menu->addTabCloseAction();
        addTabCloseForeverTips();
        menu->addSeparator();
    }
    menu->addTabCloseOtherAction();
}

// The check item that switches the store's entry button between shown and hidden by default.
void ZDrovTempleteShopTabMenuProxy::addTabCloseForeverTips()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTempleteShopTabMenuProxy::onCloseWidgetHovered()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTempleteShopTabMenuProxy::onCloseForeverAction()
{
    DROV_UNIMPLEMENTED();
}
