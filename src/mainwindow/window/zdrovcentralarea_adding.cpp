#include "zdrovcentralarea_p.h"

#include "cloud/files/clouddocsaddresses.h"
#include "diagnostics/trace/zperfscope.h"
#include "diagnostics/trace/ztrace.h"
#include "dozovov/core/callbyname.h"
#include "dozovov/core/edition.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/input/ztabfocuschain.h"
#include "dozovov/plugin/zappcontext.h"
#include "dozovov/plugin/zxcefpluginstate.h"
#include "pages/browser/browserpageaddress.h"
#include "pages/browser/zdrovbrowserpageproxy.h"
#include "pages/model/zdrovapppage.h"
#include "pages/model/zdrovstartpageproxysubpage.h"
#include "plugins/panels/zembeddrovpageproxy.h"
#include "scriptpagekey.h"
#include "zdrovcentralsubpages.h"

#include <QStackedLayout>

using WidgetType = ZDrovPluginWidget::WidgetType;

namespace {

bool lacksWebEngine(WidgetType type)
{
    return ZDrovPluginWidget::isCefPluginPage(type) && ZxCefPluginState().state() != ZxCefPluginState::Ready;
}

template <typename... Request>
bool isDeclinedEmbeddedPage(WidgetType type, const Request &...request)
{
    ZEmbedDrovPageProxy *proxy = type == ZDrovPluginWidget::embedDrovPage ? ZEmbedDrovPageProxy::instance() : nullptr;
    return proxy && !proxy->supportCreatePage(request...);
}

WidgetType browserPageType(WidgetType requested, const QString &url)
{
    const bool cloudDocument = dozovov::isSupported(dozovov::FeatureV7Cloud)
                                   ? requested == ZDrovPluginWidget::pageBrowser && isCloudDocsShareLink(url)
                                   : shouldUseCloudDocsContainer(url);
    return cloudDocument ? ZDrovPluginWidget::pageNimbraPreview : requested;
}

void handOverContext(ZDrovPage *page, const ZAppContext &context)
{
    if (auto *appPage = qobject_cast<ZDrovAppPage *>(page))
        appPage->setAppContext(context);
    else if (page->metaObject()->indexOfMethod("setAppContext(ZAppContext)") >= 0)
        dozovov::callByName(page, "setAppContext", Q_ARG(ZAppContext, context));
}

} // namespace

ZDrovPage *ZDrovCentralAreaPrivate::createPage(WidgetType type)
{
    // Loading a module can run an event loop, in which the window may close.
    const QPointer<ZDrovCentralAreaPrivate> alive(this);
    addingType = type;
    ZDrovPluginWidget *widget = ZDrovPluginWidget::createInstance(type, q);
    if (!alive)
        return nullptr;
    addingType = ZDrovPluginWidget::invalidWidgetType;

    auto *page = qobject_cast<ZDrovPage *>(widget);
    if (!page)
        delete widget;
    return page;
}

ZDrovPage *ZDrovCentralAreaPrivate::reuse(ZDrovPage *page)
{
    if (page && stack->indexOf(page) < 0)
        stack->addWidget(page);
    return page;
}

ZDrovPage *ZDrovCentralArea::addPage(WidgetType type, const QString &notifyText, const QVariantMap &params)
{
    ZPerfScope perf("ZDrovCentralArea::addPage");
    const auto span = startTraceSpanIfTracing("drov.ZDrovCentralArea.addPage");
    emit addingPage();
    if (!ZDrovPage::isPage(type))
        return nullptr;

    if (ZDrovPage::isDocumentPage(type)) {
        ZDrovPage *page = addContainerPage(type);
        if (page)
            page->notify(notifyText);
        return page;
    }
    if (lacksWebEngine(type) || isDeclinedEmbeddedPage(type, notifyText, params))
        return nullptr;

    if (ZDrovPage *page = d->reuse(pageByType(type))) {
        page->notify(notifyText);
        return page;
    }
    ZDrovPage *page = d->createPage(type);
    if (page) {
        page->notify(notifyText);
        page->init(params);
        addPage(page);
    }
    return page;
}

void ZDrovCentralArea::addPage(ZDrovPage *page)
{
    ZPerfScope perf("ZDrovCentralArea::addPage");
    if (page->parentWidget() != this)
        page->setParent(this);
    d->stack->addWidget(page);
    d->focusChain->add(page);

    const WidgetType type = page->type();
    if (ZDrovPage::isSingletonPage(type) && !pageByType(type))
        d->typeSingletons.insert(type, page);
    if (ZDrovPage::isPageJSApiBrowserWidgetType(type))
        d->scriptPages.insert(scriptPageKey(page), page);
    if (const QString appId = page->property(d->AppIdSingletonProperty).toString(); !appId.isEmpty())
        d->appIdSingletons.insert(appId, page);
}

ZDrovPage *ZDrovCentralArea::addAppPage(WidgetType type, const ZAppContext &context, const QString &notifyText,
                                        const QVariantMap &params)
{
    ZPerfScope perf("ZDrovCentralArea::addAppPage");
    emit addingPage();
    if (!ZDrovPage::isPage(type) || lacksWebEngine(type) || isDeclinedEmbeddedPage(type, context, notifyText, params))
        return nullptr;

    const bool appSingleton = context.properties.value("singleton").toBool() && !context.appId.isEmpty();
    const bool forceNew = context.properties.value("forceNewPage").toBool();
    ZDrovPage *existing = nullptr;
    if (ZDrovPage::isSingletonPage(type))
        existing = forceNew ? nullptr : pageByType(type);
    else if (appSingleton)
        existing = d->appIdSingletons.value(context.appId);
    if (d->reuse(existing)) {
        existing->notify(notifyText);
        handOverContext(existing, context);
        return existing;
    }

    ZDrovPage *page = d->createPage(type);
    if (!page)
        return nullptr;
    if (appSingleton)
        page->setProperty(d->AppIdSingletonProperty, context.appId);
    if (!context.appId.isEmpty())
        page->setProperty("webAppId", context.appId);
    if (forceNew)
        page->setProperty("forceNewPage", true);
    page->notify(notifyText);
    handOverContext(page, context);
    page->init(params);
    addPage(page);
    return page;
}

ZDrovPage *ZDrovCentralArea::addContainerPage(WidgetType type, const QVariantMap &params)
{
    constexpr char Name[] = "ZDrovCentralArea::addContainerPage";
    ZPerfScope perf(Name);
    if (!ZDrovPage::isMatchMode(type)) {
        ZxLoggerLite::writeError(Name, "isMatchMode false");
        return nullptr;
    }
    if (ZDrovPage *page = d->reuse(pageByType(type)))
        return page;

    ZDrovPage *page = d->createPage(type);
    if (!page) {
        ZxLoggerLite::writeError(Name, "cast createInstance false");
        return nullptr;
    }
    page->init(params);
    addPage(page);
    return page;
}

ZDrovPage *ZDrovCentralArea::addBrowserPage(const QString &url, bool toolBarVisible, WidgetType type,
                                            ZDrovSubPage *subPage, const QVariantMap &params, const QString &fileName)
{
    constexpr char Name[] = "ZDrovCentralArea::addBrowserPage";
    ZPerfScope perf(Name);
    const WidgetType pageType = browserPageType(type, url);
    // A browser page shows web addresses alone, whoever hands one over: a file, a script or another scheme opens no
    // tab, as a launch's link to one opens none.
    if (pageType != ZDrovPluginWidget::pageNimbraPreview && !isWebAddress(QUrl::fromUserInput(url))) {
        ZxLoggerLite::writeWarning(Name, QString("no browser page for an address of scheme \"%1\", which is no web "
                                                 "address")
                                             .arg(QUrl::fromUserInput(url).scheme().left(32)));
        return nullptr;
    }
    ZDrovPage *page = addPage(pageType, QString(), params);
    if (!page)
        return nullptr;
    page->setProperty("fileName", fileName);
    setCurrentPage(page);
    for (const char *key : {"webViewType", "NeedSkipRecover", "tabPos", "disableRefreshMenu"}) {
        if (params.contains(key))
            page->setProperty(key, params.value(key));
    }
    ZDrovBrowserPageProxy browser(page);
    browser.setToolBarVisible(toolBarVisible);
    browser.navigateTo(url);
    page->newDocument(QString(), {}, ZDrovPage::ActivateLast, subPage, {});
    return page;
}

ZDrovPage *ZDrovCentralArea::addNimbraPage(const QString &url, const QString &fileName, bool toolBarVisible,
                                           ZDrovSubPage *subPage)
{
    ZPerfScope perf("ZDrovCentralArea::addNimbraPage");
    ZDrovPage *page = addPage(ZDrovPluginWidget::pageNimbraPreview);
    if (!page)
        return nullptr;
    page->setProperty("fileName", fileName);
    page->notify(url);
    if (!toolBarVisible)
        page->notify(QStringLiteral("setToolBar=0"));
    page->newDocument(QString(), {}, ZDrovPage::ActivateLast, subPage, {});
    return page;
}

void ZDrovCentralArea::addStartProxySubPage()
{
    ZPerfScope perf("ZDrovCentralArea::addStartProxySubPage");
    if (d->subPages->count() > 0)
        return;
    auto *placeholder = new ZDrovStartPageProxySubPage(d->subPages);
    placeholder->setProxyPageType(ZDrovPluginWidget::pageStartPage);
    d->subPages->addSubPage(placeholder, ZDrovPage::ActivateNone, nullptr);
}
