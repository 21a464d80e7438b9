#pragma once

#include "dozovov/script/zxwebviewjsapihandler.h"

/// The dock methods that pages call through the handler object, under "common.dockPanel.".
class ZDrovDockPanelJsHandler : public ZxWebViewJSApiHandler
{
    Q_OBJECT

public:
    ZDrovDockPanelJsHandler(QObject *parent, ZxWebViewAsynJSObject *jsObject);
};
