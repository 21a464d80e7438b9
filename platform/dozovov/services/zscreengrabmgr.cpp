#include "zscreengrabmgr.h"

#include "dozovov/plugin/zlibraries.h"

ZScreengrabMgr *ZScreengrabMgr::instance()
{
    static ZScreengrabMgr manager;
    return &manager;
}

bool ZScreengrabMgr::trigger(DialogType type, QWidget *parent, const QVariantMap &params, QObject *receiver)
{
    using Trigger = bool(int, QWidget *, const QVariantMap &, QObject *);
    const QString module = "zscreengrab";
    ZLibraries *libraries = ZLibraries::getInstance();
    Trigger *entry = libraries->load(module) ? libraries->resolve<Trigger>(module, "trigger") : nullptr;
    return entry && entry(type, parent, params, receiver);
}
