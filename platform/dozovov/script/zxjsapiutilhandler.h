#pragma once

#include "zxwebviewjsapihandler.h"

class ZxUtilWebWidgetFactoryBase;

/// The calls of "common.util.": a page opens another page in a frameless window of its own, which the program's
/// factory makes.
class ZxJSApiUtilHandler : public ZxWebViewJSApiHandler
{
    Q_OBJECT

public:
    using ZxWebViewJSApiHandler::ZxWebViewJSApiHandler;

    /// Not owned; without one no window opens.
    void setWebWidgetFactory(ZxUtilWebWidgetFactoryBase *factory) { m_factory = factory; }
    ZxUtilWebWidgetFactoryBase *webWidgetFactory() const { return m_factory; }

public slots:
    /// "url", and optionally "width" and "height" in pixels: the window shows the address; "callstatus" tells
    /// whether it opened.
    void openWebWidget(ZxWebViewJSContext &context);

private:
    ZxUtilWebWidgetFactoryBase *m_factory = nullptr;
};
