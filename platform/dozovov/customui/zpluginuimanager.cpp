/*
 * Holds the one manager, which is built at the first call.
 */
#include "zpluginuimanager.h"

ZPluginUiManager &ZPluginUiManager::instance()
{
    static ZPluginUiManager manager;
    return manager;
}
