#include "zdrovwebdockpaneljshandle.h"

#include "util/unimplemented.h"

ZDrovWebDockPanelJsHandle *ZDrovWebDockPanelJsHandle::instance()
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

ZDrovWebDockPanelJsHandle::ZDrovWebDockPanelJsHandle(QObject *parent)
    : QObject(parent)
{
    DROV_UNIMPLEMENTED();
}

ZDrovWebDockPanelJsHandle::~ZDrovWebDockPanelJsHandle()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovWebDockPanelJsHandle::addWebBrowserWidget(const int &, QWidget *)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovWebDockPanelJsHandle::removeWebBrowserWidget(const int &)
{
    DROV_UNIMPLEMENTED();
    return false;
}

QPointer<QWidget> ZDrovWebDockPanelJsHandle::webBrowserWidget(int) const
{
    DROV_UNIMPLEMENTED();
    return {};
}

ZDrovMainWindow *ZDrovWebDockPanelJsHandle::getRelativeDrovMainWindow(int) const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

void ZDrovWebDockPanelJsHandle::setJsEventObj(IZJSApiEvent *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovWebDockPanelJsHandle::handleEvent(ZDrovPanel::DockEvent, const ZDrovPanel::BaseEventData *)
{
    DROV_UNIMPLEMENTED();
}

int ZDrovWebDockPanelJsHandle::addTabChangeListener(IJSUnknown *, const int &, const Arguments &, ZJSVariant &,
                                                    ZJSVariant &)
{
    DROV_UNIMPLEMENTED();
    return 1;
}

int ZDrovWebDockPanelJsHandle::removeTabChangeListener(IJSUnknown *, const int &, const Arguments &, ZJSVariant &,
                                                       ZJSVariant &)
{
    DROV_UNIMPLEMENTED();
    return 1;
}

int ZDrovWebDockPanelJsHandle::addContainerVisibilityChangeListener(IJSUnknown *, const int &, const Arguments &,
                                                                    ZJSVariant &, ZJSVariant &)
{
    DROV_UNIMPLEMENTED();
    return 1;
}

int ZDrovWebDockPanelJsHandle::removeContainerVisibilityChangeListener(IJSUnknown *, const int &, const Arguments &,
                                                                       ZJSVariant &, ZJSVariant &)
{
    DROV_UNIMPLEMENTED();
    return 1;
}

int ZDrovWebDockPanelJsHandle::getActivePageInfo(IJSUnknown *, const int &, const Arguments &, ZJSVariant &,
                                                 ZJSVariant &)
{
    DROV_UNIMPLEMENTED();
    return 1;
}

int ZDrovWebDockPanelJsHandle::setDockPanelVisible(IJSUnknown *, const int &, const Arguments &, ZJSVariant &,
                                                   ZJSVariant &)
{
    DROV_UNIMPLEMENTED();
    return 1;
}

int ZDrovWebDockPanelJsHandle::isDockPanelVisible(IJSUnknown *, const int &, const Arguments &, ZJSVariant &,
                                                  ZJSVariant &)
{
    DROV_UNIMPLEMENTED();
    return 1;
}

int ZDrovWebDockPanelJsHandle::notifyDockPanelMessage(IJSUnknown *, const int &, const Arguments &, ZJSVariant &,
                                                      ZJSVariant &)
{
    DROV_UNIMPLEMENTED();
    return 1;
}

int ZDrovWebDockPanelJsHandle::navigateUrl(IJSUnknown *, const int &, const Arguments &, ZJSVariant &, ZJSVariant &)
{
    DROV_UNIMPLEMENTED();
    return 1;
}

int ZDrovWebDockPanelJsHandle::retrieveAiStatus(IJSUnknown *, const int &, const Arguments &, ZJSVariant &,
                                                ZJSVariant &)
{
    DROV_UNIMPLEMENTED();
    return 1;
}

int ZDrovWebDockPanelJsHandle::pageReady(IJSUnknown *, const int &, const Arguments &, ZJSVariant &, ZJSVariant &)
{
    DROV_UNIMPLEMENTED();
    return 1;
}

int ZDrovWebDockPanelJsHandle::showErrorPage(IJSUnknown *, const int &, const Arguments &, ZJSVariant &, ZJSVariant &)
{
    DROV_UNIMPLEMENTED();
    return 1;
}

int ZDrovWebDockPanelJsHandle::setDockPanelWidth(IJSUnknown *, const int &, const Arguments &, ZJSVariant &,
                                                 ZJSVariant &)
{
    DROV_UNIMPLEMENTED();
    return 1;
}

int ZDrovWebDockPanelJsHandle::getVersion(IJSUnknown *, const int &, const Arguments &, ZJSVariant &, ZJSVariant &)
{
    DROV_UNIMPLEMENTED();
    return 1;
}
