/*
 * Registers a new object as "probe" and returns it for the caller to delete.
 */
#include "dozovov/plugin/zpluginmanager.h"

extern "C" QObject *publishProbe()
{
    auto *object = new QObject;
    ZPluginManager::registerPluginInstanceObject("probe", object);
    return object;
}
