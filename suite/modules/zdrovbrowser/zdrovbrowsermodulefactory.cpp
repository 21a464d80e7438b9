/*
 * Answers requests for browser widgets from the event loop rather than inside the call. A request
 * puts its creator into m_pending and starts a zero timer; answer() then takes the creator out,
 * hands it the settings, builds the widget and reports back. Taking a creator out of m_pending
 * earlier cancels its request. Cookies are passed to the browser widget that the caller names.
 */
#include "zdrovbrowsermodulefactory.h"

#include "dozovov/core/zxloggerlite.h"
#include "pages/browser/zdrovbrowsercreateinfo.h"
#include "pages/browser/zdrovbrowsercreator.h"
#include "zdrovwebbrowserwidget.h"
#include "zdrovwebengineview.h"

#include <QNetworkCookie>
#include <QTimer>
#include <QUrl>

namespace {
constexpr char LogTag[] = "zdrovbrowser";
} // namespace

void ZDrovBrowserModuleFactory::createDrovBrowserWidgetAsync(QWidget *parent, ZDrovBrowserCreator *creator, int type,
                                                             const QString &, const QString &appId, int flag)
{
    if (!creator)
        return;
    // The set holds a creator once: of two requests made before the event loop runs, the first
    // answer uses up the entry and the second does nothing.
    m_pending.insert(creator);
    QTimer::singleShot(0, this, [=, guard = QPointer<ZDrovBrowserCreator>(creator), owner = QPointer<QWidget>(parent)] {
        answer(guard, owner, type, appId, flag, nullptr);
    });
}

bool ZDrovBrowserModuleFactory::CreateDrovBrowserWidgetByWebView(QWidget *parent, ZxWebViewContainer *view,
                                                                 ZDrovBrowserCreator *creator,
                                                                 ZDrovBrowserCreateInfo *info)
{
    // A view of another class is refused here, while the caller can still be told. True means only
    // that the request was accepted.
    if (!parent || !creator || !info || !qobject_cast<ZDrovWebEngineView *>(view))
        return false;
    m_pending.insert(creator);
    // The app id and flag are copied now, so info need not outlive this call.
    QTimer::singleShot(0, this,
                       [=, guard = QPointer<ZDrovBrowserCreator>(creator), owner = QPointer<QWidget>(parent),
                        given = QPointer<ZxWebViewContainer>(view), appId = info->appId,
                        flag = info->jsApiFlag] { answer(guard, owner, 0, appId, flag, given); });
    return true;
}

void ZDrovBrowserModuleFactory::answer(QPointer<ZDrovBrowserCreator> creator, QPointer<QWidget> parent, int type,
                                       const QString &appId, int flag, QPointer<ZxWebViewContainer> view)
{
    // A creator that went, or took its request back, gets nothing; nor does one whose parent is gone.
    if (!creator || !m_pending.remove(creator.data()) || !parent)
        return;
    // These slots are found by name at run time, so renaming one breaks the call without a compile
    // error.
    QMetaObject::invokeMethod(creator, "setCreateType", Q_ARG(int, type));
    QMetaObject::invokeMethod(creator, "setCreateParent", Q_ARG(QWidget *, parent.data()));
    QMetaObject::invokeMethod(creator, "setProcessToken", Q_ARG(QString, ZDrovBrowserCreateInfo::DefaultProcessToken));
    QMetaObject::invokeMethod(creator, "setAppId", Q_ARG(QString, appId));
    QMetaObject::invokeMethod(creator, "setJsapiFlag", Q_ARG(int, flag));

    auto *widget =
        new ZDrovWebBrowserWidget(parent, ZDrovBrowserType::BrowserType(type), appId, ZxWebViewCefJsApiFlag(flag));
    // Queued, so that onCreateSucceeded() comes first even if ensureView() emits viewReady at
    // once.
    connect(
        widget, &ZDrovWebBrowserWidget::viewReady, creator.data(),
        [creator, widget] { creator->onCreateCefSucceeded(widget); }, Qt::QueuedConnection);
    // A given view that was destroyed while the request waited is null here, and the widget is
    // delivered without it.
    if (auto *given = qobject_cast<ZDrovWebEngineView *>(view.data()))
        widget->ensureView(given);
    creator->onCreateSucceeded(widget);
}

void ZDrovBrowserModuleFactory::removeCreator(ZDrovBrowserCreator *creator)
{
    m_pending.remove(creator);
}

bool ZDrovBrowserModuleFactory::setBrowserCookie(ZDrovBrowserWidgetBase *browser, const QString &url,
                                                 const QString &name, const QByteArray &value, const QString &domain,
                                                 const QDateTime &expiry)
{
    const QUrl address(url);
    // An address without a scheme, such as "example.com", is relative and is refused.
    if (!browser || name.isEmpty() || !address.isValid() || address.isRelative())
        return false;
    QNetworkCookie cookie(name.toUtf8(), value);
    cookie.setDomain(domain);
    cookie.setPath(QStringLiteral("/"));
    // An invalid expiry makes this a session cookie.
    cookie.setExpirationDate(expiry);
    cookie.setHttpOnly(true);
    cookie.setSecure(true);
    browser->setCookie(url, cookie, {});
    return true;
}

void ZDrovBrowserModuleFactory::getFaviconFromHost(const QString &, QPixmap &) {}

bool ZDrovBrowserModuleFactory::isUseSystemBrowser(bool, const QString &url)
{
    const QString scheme = QUrl(url).scheme().toLower();
    return scheme != QLatin1String("http") && scheme != QLatin1String("https");
}

bool ZDrovBrowserModuleFactory::drovBrowserModuleCallProxy(const QString &method, const QGenericArgument &,
                                                           QGenericArgument &)
{
    ZxLoggerLite::writeInfo(LogTag, QString("no service %1").arg(method));
    return false;
}
