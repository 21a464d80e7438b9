#include "zdrovdockpaneljshandler.h"

#include "util/unimplemented.h"

ZDrovDockPanelJsHandler::ZDrovDockPanelJsHandler(QObject *parent, ZxWebViewAsynJSObject *jsObject)
    : ZxWebViewJSApiHandler(parent, jsObject)
{
    DROV_UNIMPLEMENTED();
}
