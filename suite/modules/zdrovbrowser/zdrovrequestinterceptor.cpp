#include "zdrovrequestinterceptor.h"

#include "dozovov/core/zxloggerlite.h"
#include "zrt/origins.h"

#include <QPointer>
#include <QTimer>
#include <QWebEnginePage>

namespace {

constexpr char LogTag[] = "ZDrovRequestInterceptor";

QString shown(const QUrl &url)
{
    return url.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

QString originShown(const QUrl &url)
{
    return url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo)
        .toDisplayString();
}

void logRefused(const QUrl &asked, const QUrl &target, const char *what)
{
    const QString reason = target.isEmpty()
                               ? QStringLiteral("no running cloud service holds its origin")
                               : QStringLiteral("the running cloud service is at %1").arg(originShown(target));
    ZxLoggerLite::writeWarning(LogTag, QString("refused %1%2: %3").arg(what, shown(asked), reason));
}

} // namespace

void ZDrovRequestInterceptor::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    const QUrl asked = info.requestUrl();
    const QUrl target = zrt::origins::loadAddress(asked);
    if (target == asked)
        return;
    logRefused(asked, target, "");
    info.block(true);
}

bool ZDrovRequestInterceptor::acceptNavigation(QWebEnginePage *page, const QUrl &url, bool isMainFrame, bool isRedirect)
{
    const QUrl target = zrt::origins::loadAddress(url);
    if (target == url)
        return true;
    if (target.isEmpty()) {
        // The request's own step refuses it, and the view shows the engine's failure page; a redirect would already
        // be on its way by then.
        if (!isRedirect)
            return true;
        logRefused(url, target, "the redirect to ");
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
