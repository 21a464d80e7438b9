#include "zplexafakebtntabmenu.h"

#include "tabs/buttons/zdrovplexatabbutton.h"
#include "util/unimplemented.h"

ZPlexaFakeBtnTabMenu::ZPlexaFakeBtnTabMenu(QWidget *parent)
    : ZDrovMenu(parent, ThemedShadow)
{
}

void ZPlexaFakeBtnTabMenu::setTabButton(ZDrovPlexaTabButton *button)
{
    m_button = button;
}

void ZPlexaFakeBtnTabMenu::showMenu(const QPoint &)
{
    DROV_UNIMPLEMENTED();
}

void ZPlexaFakeBtnTabMenu::showMenu()
{
    DROV_UNIMPLEMENTED();
}

void ZPlexaFakeBtnTabMenu::doLoadDefaults()
{
    DROV_UNIMPLEMENTED();
}

void ZPlexaFakeBtnTabMenu::onCloseAction()
{
    DROV_UNIMPLEMENTED();
}

void ZPlexaFakeBtnTabMenu::onCloseTipsAction()
{
    DROV_UNIMPLEMENTED();
}

void ZPlexaFakeBtnTabMenu::onCloseWidgetHovered()
{
    DROV_UNIMPLEMENTED();
}

void ZPlexaFakeBtnTabMenu::addTabCloseForeverTips()
{
    DROV_UNIMPLEMENTED();
}
