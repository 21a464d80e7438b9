#include "zdrovrequestinterceptor.h"

#include "dozovov/account/zcloudsvrproxy.h"
#include "dozovov/app/zcoreapplication.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/script/ztrustedorigin.h"
#include "zrt/origins.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QTimer>
#include <QWebEnginePage>

namespace {

constexpr char LogTag[] = "ZDrovRequestInterceptor";
// The page property that keeps why its navigation was refused, for the refusals that know the page.
constexpr char RefusalProperty[] = "drovRefusedLoad";
// Refusals that no view asks for, such as those of a dock panel's page, are forgotten past this many.
constexpr int KeptRefusals = 64;

QString shown(const QUrl &url)
{
    return url.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

QString originShown(const QUrl &url)
{
    return url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo)
        .toDisplayString();
}

QString refusalReason(const QUrl &target)
{
    return target.isEmpty() ? QStringLiteral("no running cloud service holds its origin")
                            : QStringLiteral("the running cloud service is at %1").arg(originShown(target));
}

void logRefused(const QUrl &asked, const QUrl &target, const char *what)
{
    ZxLoggerLite::writeWarning(LogTag, QString("refused %1%2: %3").arg(what, shown(asked), refusalReason(target)));
}

// The engine asks about a page's own request (not a navigation) only after it has followed a redirect to it, and
// stopping it then keeps only the answer from the page: what went out cannot be told from a request of the page's.
void logStopped(const QUrl &asked, const QUrl &target)
{
    ZxLoggerLite::writeWarning(LogTag, QString("kept from the page the answer to its request for %1 (%2); a request "
                                               "that another server redirected there may have reached whoever "
                                               "listens there, as the engine follows a redirect before it asks")
                                           .arg(shown(asked), refusalReason(target)));
}

bool isNavigation(QWebEngineUrlRequestInfo::ResourceType type)
{
    return type == QWebEngineUrlRequestInfo::ResourceTypeMainFrame
           || type == QWebEngineUrlRequestInfo::ResourceTypeSubFrame;
}

// The main frame's requests refused here, by address: the request tells no page.
struct Refusals
{
    QMutex mutex;
    QHash<QUrl, QString> byAddress;
};

Refusals &refusals()
{
    static Refusals instance;
    return instance;
}

QString pageWords(const QUrl &asked, const QUrl &target)
{
    return target.isEmpty()
               ? ZDrovRequestInterceptor::tr("%1 was not loaded: it is a page of the cloud service, and your cloud "
                                             "service is not running there now. Whoever listens at that address now "
                                             "is not asked.")
                     .arg(originShown(asked))
               : ZDrovRequestInterceptor::tr("%1 was not loaded: your cloud service runs at %2 now, and whoever "
                                             "listens at the old address is not asked.")
                     .arg(originShown(asked), originShown(target));
}

} // namespace

QString ZDrovRequestInterceptor::refusedPageLoad(QWebEnginePage *page, const QUrl &url)
{
    if (page) {
        const QVariant kept = page->property(RefusalProperty);
        if (kept.isValid()) {
            page->setProperty(RefusalProperty, QVariant());
            return kept.toString();
        }
    }
    QMutexLocker lock(&refusals().mutex);
    return refusals().byAddress.take(url);
}

void ZDrovRequestInterceptor::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    const QUrl asked = info.requestUrl();
    const QUrl target = zrt::origins::loadAddress(asked);
    if (target == asked)
        return;
    if (isNavigation(info.resourceType()))
        logRefused(asked, target, "");
    else
        logStopped(asked, target);
    info.block(true);
    if (info.resourceType() != QWebEngineUrlRequestInfo::ResourceTypeMainFrame)
        return;
    QMutexLocker lock(&refusals().mutex);
    if (refusals().byAddress.size() >= KeptRefusals)
        refusals().byAddress.clear();
    refusals().byAddress.insert(asked, pageWords(asked, target));
}

bool ZDrovRequestInterceptor::awaitsService(const QUrl &url, bool mayStartService)
{
    if (!zrt::origins::isServicePage(url) || !zrt::origins::loadAddress(url).isEmpty())
        return false;
    // A lasting login's service that does not run yet, as at a start that waits for its first document to start it,
    // is started for the page, which then waits for it as for one that was already coming up.
    if (mayStartService && !dozovov::serviceOriginsAwaited()) {
        ZCloudSvrProxy *service = zcoreApp ? zcoreApp->cloudService() : nullptr;
        if (service && !service->checkLumoRunning())
            service->checkLumoAutoLogin();
    }
    return dozovov::serviceOriginsAwaited();
}

bool ZDrovRequestInterceptor::acceptNavigation(QWebEnginePage *page, const QUrl &url, bool isMainFrame, bool isRedirect)
{
    const QUrl target = zrt::origins::loadAddress(url);
    if (target == url)
        return true;
    if (target.isEmpty()) {
        // A frame that loads nothing shows no failure page of the engine, whose words would not be true.
        if (!isMainFrame) {
            logRefused(url, target, "a frame's load of ");
            return false;
        }
        // The request's own step refuses it, and the view says why; a redirect would already be on its way by then.
        if (!isRedirect)
            return true;
        logRefused(url, target, "the redirect to ");
        if (isMainFrame && page)
            page->setProperty(RefusalProperty,
                              tr("The page was not loaded: it sent the browser on to %1, a page of the cloud service, "
                                 "and your cloud service is not running there now. Whoever listens at that address "
                                 "now is not asked.")
                                  .arg(originShown(url)));
        return false;
    }
    if (!isMainFrame || !page) {
        logRefused(url, target, "a frame's load of ");
        return false;
    }
    ZxLoggerLite::writeInfo(
        LogTag, QString("moved %1 to the running cloud service at %2").arg(shown(url), originShown(target)));
    // A navigation cannot be changed from within its own question; the page starts the moved one as soon as it ends.
    QTimer::singleShot(0, page, [page = QPointer<QWebEnginePage>(page), target] {
        if (page)
            page->load(target);
    });
    return false;
}
