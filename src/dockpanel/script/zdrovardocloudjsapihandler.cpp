#include "zdrovardocloudjsapihandler.h"

#include "util/unimplemented.h"

ZDrovArdoCloudJsApiHandler::ZDrovArdoCloudJsApiHandler(QObject *parent, ZxWebViewAsynJSObject *jsObject)
    : ZxWebViewJSApiHandler(parent, jsObject)
{
    DROV_UNIMPLEMENTED();
}
