#include "zdrovbrowsermenumgrins.h"

#include "zdrovbrowsermenuitemmgr.h"

#include <QCoreApplication>

IDrovBrowserMenuItemMgr *ZDrovBrowserMenuMgrIns::instantce()
{
    static ZDrovBrowserMenuItemMgr *const manager = new ZDrovBrowserMenuItemMgr(QCoreApplication::instance());
    return manager;
}
