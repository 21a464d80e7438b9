#include "zdrovtabmenu.h"

#include "util/unimplemented.h"

ZDrovTabMenu::ZDrovTabMenu(QWidget *parent, ZDrovTab *tab)
    : ZDrovTabWebAppMenu(parent, tab)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabMenu::showMenu(const QPoint &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabMenu::showMenu()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabMenu::addTabFixRelatedAction()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabMenu::addTabStandAloneWindowAction()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabMenu::addTabWorkAreaAction()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabMenu::addTabCustomizedAction()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabMenu::addTabCloseAction()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabMenu::addTabCloseOtherAction()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabMenu::closeSubPages(const QList<QPointer<ZDrovSubPage>> &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabMenu::closeSubPages(const QList<ZDrovSubPage *> &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabMenu::doLoadDefaults()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabMenu::keyPressEvent(QKeyEvent *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabMenu::mouseMoveEvent(QMouseEvent *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabMenu::mouseReleaseEvent(QMouseEvent *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabMenu::onCloseAction()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabMenu::onCloseOtherAction()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabMenu::onFixedAction()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabMenu::onStandAloneWindowAction()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabMenu::onCloseOtherWidgetHover()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabMenu::onCloseRightTab()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabMenu::onCloseAllTab()
{
    DROV_UNIMPLEMENTED();
}
