#include "zdrovwebbrowserpage.h"

#include "zdrovwebbrowserwidget.h"
#include "zdrovwebengineview.h"

#include "backup/zdrovworkarearecords.h"
#include "dozovov/account/zcloudsvrproxy.h"
#include "dozovov/account/zlumoeventobject.h"
#include "dozovov/app/zcoreapplication.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/script/ztrustedorigin.h"
#include "dozovov/script/zxjsapieventhandler.h"
#include "dozovov/script/zxwebviewasynjsobject.h"
#include "loadaddress.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "pages/browser/browserpageaddress.h"
#include "pages/browser/zdrovbrowsersubpage.h"
#include "pages/model/zdrovsubpages.h"
#include "pages/plugin/zdrovpluginwidgetfactoryitem.h"
#include "util/account/cloudfolders.h"
#include "zrt/origins.h"

#include <QTimer>

#include <utility>

namespace {

using W = ZDrovPluginWidget;

constexpr char LogTag[] = "ZDrovWebBrowserPage";
constexpr char UrlKey[] = "url";
constexpr char JsApiFlagKey[] = "jsapiFlag";
// The server key of the cloud service's own origin.
constexpr char ServiceRootKey[] = "root";

ZDrovPluginWidgetFactoryItem<ZDrovTypedWebBrowserPage<W::pageOfficeNav>> officeNavItem(W::pageOfficeNav);
ZDrovPluginWidgetFactoryItem<ZDrovTypedWebBrowserPage<W::pageBrowser>> browserItem(W::pageBrowser);
ZDrovPluginWidgetFactoryItem<ZDrovTypedWebBrowserPage<W::pageBrowserCustomNav>> customNavItem(W::pageBrowserCustomNav);

QString shownPage(const QUrl &url)
{
    return url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo).toDisplayString();
}

// Every tab but the last of a request stays in the background, unless each is to come to the front.
ZDrovPage::ProxyStrategy strategyFor(int index, int count, ZDrovPage::ProxyStrategy strategy)
{
    return index + 1 < count && strategy != ZDrovPage::ActivateEach ? ZDrovPage::ActivateNone : strategy;
}

} // namespace

ZDrovWebBrowserPage::ZDrovWebBrowserPage(QWidget *parent, WidgetType type)
    : ZDrovBrowserPageBase(parent, "zdrov_browser", ZDrovBrowserType::Plain, QString(), ZxJsApiHandlerObject)
    , m_type(type)
{
}

QString ZDrovWebBrowserPage::getPageTitle() const
{
    ZxWebViewContainer *view = browser() ? browser()->webViewContainer() : nullptr;
    const QString title = view ? view->title() : QString();
    return title.isEmpty() ? QUrl(m_startupUrl).toDisplayString() : title;
}

void ZDrovWebBrowserPage::init(const QVariantMap &params)
{
    ZDrovBrowserPageBase::init(params);
    if (params.contains(JsApiFlagKey))
        setJsApiFlag(ZxWebViewCefJsApiFlag(params.value(JsApiFlagKey).toInt() & ZxJsApiAll));
}

bool ZDrovWebBrowserPage::openFiles(const QStringList &files, const QList<QVariant> &, ProxyStrategy strategy,
                                    ZDrovSubPage *relative, const QVariantMap &, bool)
{
    bool opened = false;
    for (int index = 0; index < files.size(); ++index) {
        const QString address = browserPageAddress(files[index]);
        if (address.isEmpty()) {
            ZxLoggerLite::writeWarning(LogTag, QString("no web address in \"%1\"").arg(files[index].left(256)));
            continue;
        }
        opened |= openAddress(address, strategyFor(index, files.size(), strategy), relative);
    }
    return opened;
}

bool ZDrovWebBrowserPage::recoverFiles(const QVector<ZDrovWorkAreaRecoverItem> &items, ProxyStrategy strategy,
                                       ZDrovSubPage *relative)
{
    bool restored = false;
    for (const ZDrovWorkAreaRecoverItem &item : items) {
        // Records of earlier runs keep an address as its page showed it, with a space where the address has "%20".
        const QUrl address = webAddressOf(item.extraData.value(UrlKey).toString());
        if (address.isEmpty()) {
            ZxLoggerLite::writeWarning(LogTag, QString("the tab \"%1\" has no web address").arg(item.name));
            continue;
        }
        ZDrovWebBrowserPage *page = pageForNewTab();
        if (!page)
            continue;
        page->m_startupUrl = storedAddress(address);
        // Whoever listens at the port of a service that has gone is not the service.
        if (item.extraData.value(ZDrovBrowserSubPage::ServicePageKey).toBool()) {
            zrt::origins::rememberServicePage(address);
            page->m_awaitsService = true;
        }
        if (page->ZDrovPage::recoverFiles({item}, strategy, relative))
            restored = true;
    }
    return restored;
}

bool ZDrovWebBrowserPage::openAddress(const QString &address, ProxyStrategy strategy, ZDrovSubPage *relative)
{
    ZDrovWebBrowserPage *page = pageForNewTab();
    if (!page)
        return false;
    page->navigateTo(address);
    return page->newDocument(QString(), {}, strategy, relative, {});
}

ZDrovWebBrowserPage *ZDrovWebBrowserPage::pageForNewTab()
{
    if (subPages() && subPages()->count() == 0)
        return this;
    ZDrovCentralArea *area = centralArea();
    auto *page = area ? qobject_cast<ZDrovWebBrowserPage *>(area->addPage(m_type)) : nullptr;
    if (!page)
        ZxLoggerLite::writeWarning(LogTag, "no page for another tab");
    return page;
}

void ZDrovWebBrowserPage::navigateTo(const QString &url)
{
    // An address given now goes before the page that waited for the service.
    disconnect(std::exchange(m_serviceWatch, {}));
    const QUrl address = zdrovbrowser::loadableAddress(url);
    m_startupUrl = address.isValid() ? storedAddress(address) : url;
    if (ZxWebViewContainer *view = browser() ? browser()->webViewContainer() : nullptr)
        view->load(address);
}

void ZDrovWebBrowserPage::setToolbarVisible(bool) {}

void ZDrovWebBrowserPage::broadcastEventToCurrentWebview(const QString &name, const QString &data)
{
    ZxWebViewContainer *view = browser() ? browser()->webViewContainer() : nullptr;
    if (ZxWebViewAsynJSObject *object = view ? view->jsObject() : nullptr)
        object->fireEvent(name, data);
}

QObject *ZDrovWebBrowserPage::generateJsApiHandler(const QString &, QObject *, QObject *)
{
    return nullptr;
}

void ZDrovWebBrowserPage::refreshPage()
{
    if (m_serviceWatch) {
        showServicePage();
        return;
    }
    if (browser())
        browser()->reload();
}

QString ZDrovWebBrowserPage::getCurrentUrl() const
{
    const QString shown = browser() ? browser()->currentUrl() : QString();
    return shown.isEmpty() ? m_startupUrl : shown;
}

// As a document's tab gives its window the keyboard. Without its view on show, as while the tab says that the page
// did not load, the tab keeps the keyboard as other pages do.
void ZDrovWebBrowserPage::notifyFocusIn()
{
    ZxWebViewContainer *view = browser() ? browser()->webViewContainer() : nullptr;
    if (view && view->isVisible())
        view->setFocus(Qt::OtherFocusReason);
    else
        ZDrovBrowserPageBase::notifyFocusIn();
}

// The view shows after the page has taken the keyboard for it: made as a new tab first shows, or back in place of the
// words that said that the page was loading or did not load. The page hands the keyboard on, so that keys go to the
// page, not along the window's chain to the tab's buttons.
bool ZDrovWebBrowserPage::eventFilter(QObject *watched, QEvent *event)
{
    ZxWebViewContainer *view = browser() ? browser()->webViewContainer() : nullptr;
    if (event->type() == QEvent::Show && !event->spontaneous() && watched == view && window()->focusWidget() == this)
        view->setFocus(Qt::OtherFocusReason);
    return ZDrovBrowserPageBase::eventFilter(watched, event);
}

void ZDrovWebBrowserPage::onBrowserCreated(ZDrovBrowserWidgetBase *browser)
{
    connect(browser, &ZDrovBrowserWidgetBase::webviewCreated, this,
            [this](ZxWebViewContainer *view) { view->installEventFilter(this); });
    if (ZxWebViewContainer *view = browser->webViewContainer())
        view->installEventFilter(this);
    // The tab has no failure page of its own: a load that is slow, does not end in time or is refused says so in the
    // view's place.
    if (auto *widget = qobject_cast<ZDrovWebBrowserWidget *>(browser))
        widget->setShowsLoadState(true);
    if (m_startupUrl.isEmpty())
        return;
    if (!std::exchange(m_awaitsService, false)) {
        browser->setStartupUrl(storedAddress(zdrovbrowser::loadableAddress(m_startupUrl)));
        return;
    }
    // The service that the shell starts with it comes up after the tab; the browser's view is made just after this.
    whenDomainUrlForKey(QString::fromLatin1(ServiceRootKey), this, [this](const QString &) {
        QTimer::singleShot(0, this, &ZDrovWebBrowserPage::showServicePage);
    });
}

void ZDrovWebBrowserPage::showServicePage()
{
    const QUrl recorded(m_startupUrl);
    const QUrl moved = zrt::origins::loadAddress(recorded);
    // While no service holds an origin the page goes nowhere: it says that it waits, and loads once a service of the
    // user's connects, as one that the user starts does.
    if (moved.isEmpty()) {
        auto *widget = qobject_cast<ZDrovWebBrowserWidget *>(browser());
        ZCloudSvrProxy *service = zcoreApp ? zcoreApp->cloudService() : nullptr;
        // The service of a lasting login was started for the tab and did not come up: the wait would have no end. The
        // load is refused with the words that say why, and Retry starts the service again.
        if (widget && service && service->hasLastingLogin() && !service->checkLumoRunning()
            && !dozovov::serviceOriginsAwaited()) {
            ZxLoggerLite::writeInfo(
                LogTag, QString("the cloud service did not come up for the tab of %1").arg(shownPage(recorded)));
            disconnect(std::exchange(m_serviceWatch, {}));
            widget->ensureView()->loadAfterServiceWait(zdrovbrowser::loadableAddress(m_startupUrl));
            return;
        }
        if (widget && service) {
            ZxLoggerLite::writeInfo(LogTag,
                                    QString("the tab of %1 waits for the cloud service").arg(shownPage(recorded)));
            widget->showWaiting(tr("This page of the cloud service loads as soon as your cloud service runs."));
            if (!m_serviceWatch)
                m_serviceWatch = connect(service->lumoEventObject(), &ZLumoEventObject::SocketConnected, this,
                                         &ZDrovWebBrowserPage::showServicePage, Qt::QueuedConnection);
            return;
        }
    }
    if (!moved.isEmpty() && moved != recorded)
        ZxLoggerLite::writeInfo(
            LogTag,
            QString("the tab of %1 comes back from the running cloud service at %2")
                .arg(shownPage(recorded),
                     moved.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo)
                         .toDisplayString()));
    navigateTo(storedAddress(moved.isEmpty() ? recorded : moved));
}
