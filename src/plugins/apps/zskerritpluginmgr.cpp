#include "zskerritpluginmgr.h"

#include "dozovov/app/zcoreapplication.h"
#include "dozovov/plugin/zplugin.h"
#include "dozovov/plugin/zpluginmanager.h"

namespace {

constexpr char KitPlugin[] = "zskerrit";

} // namespace

ZSkerritPluginMgr *ZSkerritPluginMgr::instance()
{
    static ZSkerritPluginMgr loader;
    return &loader;
}

void ZSkerritPluginMgr::load()
{
    if (m_loadStarted)
        return;
    ZPluginManager *plugins = zcoreApp ? zcoreApp->getPluginMgr() : nullptr;
    if (!plugins || !plugins->isLoadFinished())
        return;
    ZPlugin *kit = plugins->getPlugin(QString::fromLatin1(KitPlugin));
    if (!kit)
        return;
    // A failed load is not repeated.
    m_loadStarted = true;
    kit->load(0, 0);
}
