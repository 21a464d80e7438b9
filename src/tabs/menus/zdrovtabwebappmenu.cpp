#include "zdrovtabwebappmenu.h"

#include "util/unimplemented.h"

ZDrovTabWebAppMenu::ZDrovTabWebAppMenu(QWidget *parent, ZDrovTab *)
    : ZDrovMenu(parent)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabWebAppMenu::showMenu()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabWebAppMenu::enterEvent(QEvent *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabWebAppMenu::leaveEvent(QEvent *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabWebAppMenu::doLoadDefaults()
{
    DROV_UNIMPLEMENTED();
}

ZDrovTab *ZDrovTabWebAppMenu::tab() const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

ZDrovSubPage *ZDrovTabWebAppMenu::subPage() const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

bool ZDrovTabWebAppMenu::showsWebApp() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

QAction *ZDrovTabWebAppMenu::addItem(const QString &, const QString &, const QString &, const QString &)
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}
