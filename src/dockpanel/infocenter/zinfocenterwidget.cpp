#include "zinfocenterwidget.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/account/zlumoeventobject.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/web/zwebviewdebugflag.h"
#include "dozovov/web/zxwebviewcontainer.h"
#include "pages/browser/browsermodule.h"
#include "pages/browser/zdrovbrowsercreator.h"
#include "pages/browser/zdrovbrowserwidgetbase.h"
#include "util/account/cloudfolders.h"
#include "util/settings/log.h"
#include "zinfocenterjsapi.h"
#include "zinfocentersettings.h"
#include "zrt/dirs.h"

#include <QDir>
#include <QFileInfo>
#include <QVBoxLayout>

#include <utility>

namespace {

constexpr char BrowserName[] = "zinfo_center";
constexpr char DebugUrlKey[] = "url_infocenter";
constexpr char LocalPage[] = "mui/default/html/index.html";
// In the language-neutral folder: a folder named after a language makes that language count as installed, and the
// suite carries no Chinese texts to show under it.
constexpr char ErrorPage[] = "/mui/default/resource/webExtension/error-ceflink/index.html";
constexpr char DomainKey[] = "switchpcfgcache";
constexpr char OnlinePath[] = "%1/ardo_statics/ardo_cloud_apps/ardo_edition_account_infopanel/index.html";
// A status that every service answers at once while it runs; its answer is the sign that it runs again.
constexpr char RunningStatus[] = "lumoPageOrigin";
constexpr char ServiceAnswered[] = "onServiceAnswered";
// Browser options that the page turns off.
constexpr int FlagThirtyTwo = 32;
constexpr int UtilityWindowFlag = 8192;

QString moduleDirectory()
{
    static const QString directory = QDir(zrt::dirs::app()).absolutePath();
    return directory;
}

QString moduleFilePath(const QString &relative)
{
    return QDir(moduleDirectory()).filePath(relative);
}

void fill(QWidget *widget, QWidget *content)
{
    auto *layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(content);
}

// The address that web debugging gives the centre, or empty for its online page.
QString debugUrl()
{
    if (!ZWebViewDebugFlag::IsEnableWebDebug())
        return {};
    const QString url = ZInfoCenterSettings().value(QLatin1String(DebugUrlKey), QString()).toString();
    if (!url.isEmpty())
        return url;
    const QString local = moduleFilePath(QLatin1String(LocalPage));
    return QFileInfo::exists(local) ? local : QString();
}

} // namespace

ZInfoCenterWidget::ZInfoCenterWidget(QWidget *parent)
    : QWidget(parent)
    , m_creator(new ZDrovBrowserCreator)
{
    setAcceptDrops(false);
    connect(m_creator, &ZDrovBrowserCreator::createSucceeded, this, &ZInfoCenterWidget::onCreateSucceeded);
    CreateDrovBrowserWidget(this, m_creator, QString::fromLatin1(BrowserName), ZxJsApiHandlerObject);
}

ZInfoCenterWidget::~ZInfoCenterWidget()
{
    delete m_creator;
}

QString ZInfoCenterWidget::infoCenterUrl() const
{
    QString url = debugUrl();
    if (url.isEmpty())
        url = QString::fromLatin1(OnlinePath).arg(domainUrlForKey(QString::fromLatin1(DomainKey)));
    return url + m_sourceQuery;
}

QUrl ZInfoCenterWidget::errorPageUrl()
{
    return QUrl::fromLocalFile(QFileInfo(moduleDirectory() + QLatin1String(ErrorPage)).absoluteFilePath());
}

void ZInfoCenterWidget::setSource(const QString &text)
{
    if (text.isEmpty()) {
        m_sourceQuery.clear();
        return;
    }
    m_sourceQuery = QLatin1Char('?') + text;
    if (m_browserStarted && m_browser)
        loadWhenKnown();
}

void ZInfoCenterWidget::onCreateSucceeded(ZDrovBrowserWidgetBase *browser)
{
    if (!browser)
        return;
    m_browser = browser;
    m_browserReady = true;
    connect(browser, &ZDrovBrowserWidgetBase::creatingApi, this, &ZInfoCenterWidget::onCreatingApi,
            Qt::DirectConnection);
    connect(browser, &ZDrovBrowserWidgetBase::webviewCreated, this, &ZInfoCenterWidget::onWebviewCreated);
    connect(browser, &ZDrovBrowserWidgetBase::browserCreated, this, &ZInfoCenterWidget::onBrowserCreated);
    connect(browser, &ZDrovBrowserWidgetBase::loadFinished, this, &ZInfoCenterWidget::onLoadFinished);
    // The centre's page is the cloud service's, and its address is known once the running service holds it: the page
    // waits for a service that is coming up.
    whenDomainUrlForKey(QString::fromLatin1(DomainKey), this, [this](const QString &) { startBrowser(); });
}

void ZInfoCenterWidget::startBrowser()
{
    if (!m_browser || m_browserStarted)
        return;
    m_browserStarted = true;
    const QString url = infoCenterUrl();
    m_browser->beginSetup(false);
    m_browser->setStartupUrl(url);
    m_browser->setBrowserFlag(FlagThirtyTwo, false);
    m_browser->setBrowserFlag(UtilityWindowFlag, false);
    m_browser->finishSetup(true);
    fill(this, m_browser);
    // The page of a service that has gone does not stay: whoever listens at its port next would answer its reload.
    if (ZDrovCloudSvrProxy *cloud = drovApp ? drovApp->cloudService() : nullptr)
        connect(cloud->lumoEventObject(), &ZLumoEventObject::SocketDisConnected, this,
                &ZInfoCenterWidget::onServiceGone);
}

void ZInfoCenterWidget::onServiceGone()
{
    if (debugUrl().isEmpty())
        onShowOfflinePage();
}

void ZInfoCenterWidget::onCreatingApi(ZxWebViewContainer *view, QObject **api)
{
    auto *object = new ZInfoCenterJsApi(view);
    *api = object;
    connect(object, &ZInfoCenterJsApi::sigReload, this, &ZInfoCenterWidget::onReload);
    connect(object, &ZInfoCenterJsApi::sigShowOfflinePage, this, &ZInfoCenterWidget::onShowOfflinePage);
}

void ZInfoCenterWidget::onWebviewCreated(ZxWebViewContainer *) {}

void ZInfoCenterWidget::onBrowserCreated() {}

void ZInfoCenterWidget::onCefProcessAbort() {}

void ZInfoCenterWidget::navigate(const QUrl &url)
{
    m_showingErrorPage = false;
    if (ZxWebViewContainer *view = m_browser ? m_browser->webViewContainer() : nullptr)
        view->load(url);
}

void ZInfoCenterWidget::onReload()
{
    m_reloadedForService = false;
    if (m_browser)
        loadWhenKnown();
}

void ZInfoCenterWidget::loadWhenKnown()
{
    // The load that waits takes the address, with the query, as they are when the service is there.
    if (std::exchange(m_loadAwaited, true))
        return;
    whenDomainUrlForKey(QString::fromLatin1(DomainKey), this, [this](const QString &domain) {
        m_loadAwaited = false;
        if (!m_browser)
            return;
        // Without the service the online page has no address, and the page that it served before must not stay: the
        // error page shows, as at a start without the service, until the service is there again.
        if (domain.isEmpty() && debugUrl().isEmpty()) {
            onShowOfflinePage();
            return;
        }
        const QString url = infoCenterUrl();
        if (!url.isEmpty())
            navigate(QUrl(url, QUrl::TolerantMode));
    });
}

void ZInfoCenterWidget::onLoadFinished(bool ok)
{
    if (ok && !m_showingErrorPage)
        m_reloadedForService = false;
    // The error page that fails to load, even for want of its file, stays as it is.
    if (ok || !m_browser || m_showingErrorPage)
        return;
    onShowOfflinePage();
    awaitServiceAnswer();
}

void ZInfoCenterWidget::awaitServiceAnswer()
{
    // A service that holds the page's address and did not serve it is stopped or too busy to answer: the shell hears
    // nothing when it runs again but its answer to a call, which comes then. A service that goes instead connects
    // anew when it is back. A page that fails while its service answers is tried again once, not over and over.
    ZDrovCloudSvrProxy *cloud = drovApp ? drovApp->cloudService() : nullptr;
    if (m_reloadedForService || !cloud || !cloud->checkLumoRunning() || !debugUrl().isEmpty())
        return;
    cloud->requestLumoStatusInfo(QString::fromLatin1(RunningStatus), QPointer<QObject>(this),
                                 QString::fromLatin1(ServiceAnswered), 0);
}

void ZInfoCenterWidget::onServiceAnswered(bool ok, const QVariantMap &, const QVariantMap &)
{
    if (!ok || !m_showingErrorPage || m_reloadedForService)
        return;
    writeLogInfo(QStringLiteral("the cloud service answers again"),
                 QStringLiteral("ZInfoCenterWidget::onServiceAnswered"));
    onReload();
    m_reloadedForService = true;
}

void ZInfoCenterWidget::onShowOfflinePage()
{
    // Each of the page's calls that finds the network offline asks for it; one load is enough.
    if (!m_browser || m_showingErrorPage)
        return;
    QUrl url = errorPageUrl();
    // A local file cannot ask the shell for its skin, and the engine's own colour scheme follows the desktop, not the
    // skin: the page learns from its address whether to wear the dark colours.
    if (ZDrawHelper::isDarkSkin())
        url.setFragment(QStringLiteral("dark"));
    writeLogInfo(QStringLiteral("the error page %1").arg(url.toString()),
                 QStringLiteral("ZInfoCenterWidget::onShowOfflinePage"));
    navigate(url);
    m_showingErrorPage = true;
    // The page comes back by itself once the service connects, started by a sign-in or by the user.
    if (ZDrovCloudSvrProxy *cloud = drovApp ? drovApp->cloudService() : nullptr)
        connect(cloud, &ZCloudSvrProxy::initFinished, this, &ZInfoCenterWidget::onServiceConnected,
                Qt::UniqueConnection);
}

void ZInfoCenterWidget::onServiceConnected()
{
    if (m_showingErrorPage)
        onReload();
}
