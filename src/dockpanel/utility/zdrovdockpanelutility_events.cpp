#include "dockpanel/script/zdrovwebdockpaneljseventobj.h"
#include "idrovdockpaneleventhandler.h"
#include "zdrovdockpanelutility_p.h"

void ZDrovDockPanelUtility::registerEventHandler(ZDrovPanel::DockEvent event, IDrovDockPanelEventHandler *handler)
{
    if (!handler)
        return;
    QList<IDrovDockPanelEventHandler *> &handlers = d->eventHandlers[event];
    if (!handlers.contains(handler))
        handlers.append(handler);
}

void ZDrovDockPanelUtility::unregisterEventHandler(ZDrovPanel::DockEvent event, IDrovDockPanelEventHandler *handler)
{
    auto it = d->eventHandlers.find(event);
    if (it == d->eventHandlers.end())
        return;
    it->removeAll(handler);
    if (it->isEmpty())
        d->eventHandlers.erase(it);
}

QList<IDrovDockPanelEventHandler *> ZDrovDockPanelUtility::eventHandlers(ZDrovPanel::DockEvent event) const
{
    return d->eventHandlers.value(event);
}

long ZDrovDockPanelUtility::registerDockPanelJsObject(const QString &)
{
    // One object serves the pages of every panel; it goes to the script core with the first.
    constexpr long Registered = 0;
    constexpr long NoScriptCore = -1;
    return ZDrovWebDockPanelJsEventObj::registerObject() ? Registered : NoScriptCore;
}
