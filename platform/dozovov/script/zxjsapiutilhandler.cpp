#include "zxjsapiutilhandler.h"

#include "dozovov/web/zxutilwebwidget.h"
#include "dozovov/web/zxwebviewcontainer.h"
#include "zxwebviewjscontext.h"

#include <QUrl>

namespace {

// A page may not cover the desktop many times over with one window.
constexpr int MaxWindowSide = 8192;

bool isWindowSide(int side)
{
    return side > 0 && side <= MaxWindowSide;
}

} // namespace

void ZxJSApiUtilHandler::openWebWidget(ZxWebViewJSContext &context)
{
    const QVariantMap args = parseContextArgs(context, true);
    const QUrl url(args.value("url").toString());
    if (!url.isValid() || url.isRelative()) {
        context.setResult("callstatus", "error");
        context.setResult("errormsg", "parameters error");
        return;
    }
    if (!m_factory) {
        context.setResult("callstatus", "error");
        context.setResult("errormsg", "no web widget factory");
        return;
    }
    // The window stays above the page's window and goes with it.
    ZxWebViewContainer *view = container();
    ZxUtilWebWidget *widget = m_factory->create(view ? view->window() : nullptr);
    widget->setStartupUrl(url.toString());
    const int width = args.value("width").toInt();
    const int height = args.value("height").toInt();
    if (isWindowSide(width) && isWindowSide(height))
        widget->resize(width, height);
    widget->init();
    widget->show();
    context.setResult("callstatus", "ok");
}
