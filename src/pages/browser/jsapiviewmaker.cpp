#include "jsapiviewmaker.h"

#include "browsermodule.h"
#include "dozovov/core/callbyname.h"
#include "dozovov/web/zjsapiwebwidget.h"
#include "zdrovbrowsercreator.h"
#include "zdrovbrowserwidgetbase.h"

#include <QPointer>

namespace {

constexpr char AppId[] = "zdrov_jsapi_browser";
constexpr char UrlKey[] = "url";

void attachBrowser(ZJsApiWebWidget *host, ZDrovBrowserWidgetBase *browser, const QVariantMap &params)
{
    if (!host || !browser)
        return;
    browser->beginSetup(false);
    // A plug-in that keeps its cookies apart has a profile of its own; the module checks the name.
    if (host->useCookie() && !host->pluginName().isEmpty())
        dozovov::callByName(browser, "setPluginProfile", Q_ARG(QString, host->pluginName()));
    // The host may have been asked for another address meanwhile.
    const QString url = host->createParams().value(UrlKey, params.value(UrlKey)).toString();
    browser->setStartupUrl(url);
    QObject::connect(browser, &ZDrovBrowserWidgetBase::titleChanged, host, &ZJsApiWebWidget::titleChanged);
    QObject::connect(browser, &ZDrovBrowserWidgetBase::faviconChange, host, &ZJsApiWebWidget::faviconChange);
    browser->finishSetup(true);
    host->attachView(browser, browser->webViewContainer());
}

void makeView(ZJsApiWebWidget *host, const QVariantMap &params)
{
    // The creator answers from the event loop; it lives as long as the host.
    auto *creator = new ZDrovBrowserCreator;
    creator->setParent(host);
    QPointer<ZJsApiWebWidget> weak(host);
    QObject::connect(creator, &ZDrovBrowserCreator::createSucceeded, host,
                     [weak, params](ZDrovBrowserWidgetBase *browser) { attachBrowser(weak, browser, params); });
    CreateDrovBrowserWidget(host, creator, QString::fromLatin1(AppId), ZxJsApiAll);
}

} // namespace

void ensureJsApiViewMaker()
{
    if (!ZJsApiWebWidget::hasViewMaker())
        ZJsApiWebWidget::setViewMaker(&makeView);
}
