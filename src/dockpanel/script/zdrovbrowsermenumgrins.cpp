#include "zdrovbrowsermenumgrins.h"

#include "util/unimplemented.h"

ZDrovBrowserMenuMgrIns *ZDrovBrowserMenuMgrIns::instantce()
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

QMap<QString, QString> ZDrovBrowserMenuMgrIns::getFileInfo(const ZDrovSubPage *) const
{
    DROV_UNIMPLEMENTED();
    return {};
}
