#include "zappmenuitemdisplayhandler.h"

#include "util/unimplemented.h"

ZAppMenuItemDisplayHandler::ZAppMenuItemDisplayHandler(QObject *parent)
    : QObject(parent)
{
    DROV_UNIMPLEMENTED();
}

AppMenuFormatConfig ZAppMenuItemDisplayHandler::formatConfig(const QString &) const
{
    DROV_UNIMPLEMENTED();
    return {};
}

void ZAppMenuItemDisplayHandler::prepareMenu(ZDrovTabMenu *, const QString &, int)
{
    DROV_UNIMPLEMENTED();
}

void ZAppMenuItemDisplayHandler::reportFuncShow(QMenu *)
{
    DROV_UNIMPLEMENTED();
}
