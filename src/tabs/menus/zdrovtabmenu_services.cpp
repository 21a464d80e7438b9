#include "zdrovtabmenu.h"

#include "util/unimplemented.h"

#include <QJsonObject>

void ZDrovTabMenu::addTabCreateFastLinkAction()
{
    DROV_UNIMPLEMENTED();
}

QAction *ZDrovTabMenu::addTabDocServiceAction(DocService, const QString &, const QString &, const QIcon &)
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

void ZDrovTabMenu::addTabDocServiceActionGroup(const QString &)
{
    DROV_UNIMPLEMENTED();
}

QAction *ZDrovTabMenu::tabDocServiceAction(DocService) const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

void ZDrovTabMenu::updateTabDocServiceAction(DocService, const QJsonObject &) const
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabMenu::updateSeparators(DocService)
{
    DROV_UNIMPLEMENTED();
}

QString ZDrovTabMenu::defaultDocServiceText(DocService) const
{
    DROV_UNIMPLEMENTED();
    return {};
}
