#include "zdrovplexatabmenuproxy.h"

#include "app/zdrovapplication.h"
#include "pages/model/zdrovsubpage.h"
#include "util/unimplemented.h"
#include "zdrovtabmenu.h"

ZDrovPlexaTabMenuProxy::ZDrovPlexaTabMenuProxy(ZDrovTabMenu *menu, ZDrovSubPage *subPage)
    : QObject(menu)
    , m_menu(menu)
{
    if (!menu || !subPage || !drovApp)
        return;
    menu->addTabFixRelatedAction();
    if (!drovApp->isDocumentIndividualWinMode()) {
        menu->addTabStandAloneWindowAction();
        menu->addTabWorkAreaAction();
        menu->addTabCreateFastLinkAction();
    }
    if (subPage->isClosable()) {
        menu->addTabCloseAction();
        addTabCloseForeverTips();
        menu->addSeparator();
    }
    menu->addTabCloseOtherAction();
}

// The check item that switches the mall's entry button between shown and hidden by default.
void ZDrovPlexaTabMenuProxy::addTabCloseForeverTips()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovPlexaTabMenuProxy::onCloseWidgetHovered()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovPlexaTabMenuProxy::onCloseForeverAction()
{
    DROV_UNIMPLEMENTED();
}
