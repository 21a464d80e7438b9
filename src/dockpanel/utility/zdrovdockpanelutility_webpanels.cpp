#include "zdrovdockpanelutility_p.h"

#include "dockpanel/script/zdrovwebdockpaneljshandle.h"

void ZDrovDockPanelUtility::addDockWebPanelWidget(int browserId, QWidget *panel)
{
    if (browserId == -1 || !panel)
        return;
    ZDrovWebDockPanelJsHandle *handle = ZDrovWebDockPanelJsHandle::instance();
    if (!handle)
        return;
    handle->addWebBrowserWidget(browserId, panel);
    // The handle may have been made for another window: the page's listeners hear the events of its own.
    handle->registerWithWindowOf(panel);
}

void ZDrovDockPanelUtility::removeDockWebPanelWidget(int browserId)
{
    if (ZDrovWebDockPanelJsHandle *handle = ZDrovWebDockPanelJsHandle::instance())
        handle->removeWebBrowserWidget(browserId);
}

QString ZDrovDockPanelUtility::fromDockEvent(ZDrovPanel::DockEvent event)
{
    using ZDrovPanel::DockEvent;
    static const QMap<DockEvent, QString> names{
        {DockEvent::CurrentTabChanged, "currentTabChanged"},
        {DockEvent::TabClosed, "tabClosed"},
        {DockEvent::PageActivated, "pageActivated"},
        {DockEvent::CooperationStatusChanged, "cooperationStatusChanged"},
        {DockEvent::WebViewNotification, "webViewNotification"},
        {DockEvent::DockContainerVisibilityChanged, "dockContainerVisibilityChanged"},
        {DockEvent::DockPanelVisibilityChanged, "dockPanelVisibilityChanged"},
        {DockEvent::DockOmbrelNotification, "dockOmbrelNotification"},
        {DockEvent::DockCoworkNotification, "dockCoworkNotification"},
    };
    return names.value(event);
}
