#pragma once

#include "dozovov/script/zxwebviewjsapihandler.h"

/// The cloud calls that pages make through the handler object, under "common.ardocloud.".
class ZDrovArdoCloudJsApiHandler : public ZxWebViewJSApiHandler
{
    Q_OBJECT

public:
    ZDrovArdoCloudJsApiHandler(QObject *parent, ZxWebViewAsynJSObject *jsObject);
};
