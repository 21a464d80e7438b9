#include "dockpanel/script/zdrovwebdockpaneljseventobj.h"
#include "idrovdockpaneleventhandler.h"
#include "zdrovdockpanelutility_p.h"

bool ZDrovDockPanelUtility::registerEventHandler(ZDrovPanel::DockEvent event, IDrovDockPanelEventHandler *handler)
{
    if (event == ZDrovPanel::DockEvent::Invalid || !handler)
        return false;
    QList<IDrovDockPanelEventHandler *> &handlers = d->eventHandlers[event];
    if (!handlers.contains(handler))
        handlers.append(handler);
    return true;
}

void ZDrovDockPanelUtility::unregisterEventHandler(ZDrovPanel::DockEvent event, IDrovDockPanelEventHandler *handler)
{
    auto it = d->eventHandlers.find(event);
    if (it == d->eventHandlers.end())
        return;
    it->removeAll(handler);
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
