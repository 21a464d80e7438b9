#pragma once

#include "zdrovexport.h"

class IDrovBrowserMenuItemMgr;

/// The way to the registry of web tabs' document-service items, for the shell and the modules.
class ZDROV_EXPORT ZDrovBrowserMenuMgrIns
{
public:
    /// Made on first use, as a child of the application object.
    static IDrovBrowserMenuItemMgr *instantce();
};
