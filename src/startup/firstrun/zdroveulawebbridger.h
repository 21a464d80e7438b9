#pragma once

#include "dozovov/script/zxwebviewjsapihandler.h"

class ZxWebViewJSContext;

/// What the licence dialog's local pages can call: the handler registered as "eula" on their view, so that a page
/// reaches it as `drov.call("eula.open_from_browser")`.
class ZDrovEulaWebBridger : public ZxWebViewJSApiHandler
{
    Q_OBJECT

public:
    using ZxWebViewJSApiHandler::ZxWebViewJSApiHandler;

public slots:
    /// Opens the online agreement in the system's browser; the answer says whether the address was safe to open.
    void open_from_browser(ZxWebViewJSContext &context);
};
