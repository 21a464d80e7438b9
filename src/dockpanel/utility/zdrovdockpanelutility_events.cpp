#include "idrovdockpaneleventhandler.h"
#include "util/unimplemented.h"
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
    DROV_UNIMPLEMENTED();
    return -1;
}
