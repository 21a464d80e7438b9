#include "cefviewmaker.h"

#include "dozovov/core/callbyname.h"
#include "dozovov/web/zcefviewwidget.h"
#include "dozovov/web/zxwebviewcontainer.h"
#include "pages/browser/browsermodule.h"
#include "pages/browser/zdrovbrowsercreator.h"
#include "pages/browser/zdrovbrowserwidgetbase.h"

#include <QPointer>

namespace {

constexpr char AppId[] = "drovWebDockPanel";

void attachBrowser(ZCefViewWidget *host, ZDrovBrowserWidgetBase *browser, const ZWebviewParams &params)
{
    if (!host || !browser)
        return;
    browser->beginSetup(false);
    browser->setStartupUrl(params.url);
    if (!host->groupName().isEmpty())
        browser->setBusinessName(host->groupName());
    if (params.loadTimeout > 0)
        dozovov::callByName(browser, "setLoadTimeout", Q_ARG(int, params.loadTimeout));
    browser->finishSetup(true);
    QPointer<ZDrovBrowserWidgetBase> weak(browser);
    host->attachView(
        browser, browser->webViewContainer(),
        [weak](const QString &url, const QNetworkCookie &cookie, const ZCefViewWidget::CookieCallback &done) {
            if (weak)
                weak->setCookie(url, cookie, done);
        });
}

void makeView(ZCefViewWidget *host, const ZWebviewParams &params)
{
    // The creator answers from the event loop; it lives as long as the host.
    auto *creator = new ZDrovBrowserCreator;
    creator->setParent(host);
    QPointer<ZCefViewWidget> weak(host);
    QObject::connect(creator, &ZDrovBrowserCreator::createSucceeded, host,
                     [weak, params](ZDrovBrowserWidgetBase *browser) { attachBrowser(weak, browser, params); });
    CreateDrovBrowserWidget(host, creator, QString::fromLatin1(AppId), ZxJsApiAll);
}

} // namespace

void ensureCefViewMaker()
{
    if (!ZCefViewWidget::hasViewMaker())
        ZCefViewWidget::setViewMaker(&makeView);
}
