#include "zdrovrequestinterceptor.h"

#include "dozovov/core/zxloggerlite.h"
#include "zrt/origins.h"

namespace {
constexpr char LogTag[] = "ZDrovRequestInterceptor";
} // namespace

void ZDrovRequestInterceptor::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    const QUrl asked = info.requestUrl();
    const QUrl target = zrt::origins::loadAddress(asked);
    if (target == asked)
        return;
    const QString shown = asked.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
    if (target.isEmpty()) {
        ZxLoggerLite::writeWarning(LogTag, QString("refused %1: no running cloud service holds its origin").arg(shown));
        info.block(true);
        return;
    }
    ZxLoggerLite::writeInfo(LogTag, QString("moved %1 to the running cloud service at %2")
                                        .arg(shown, target
                                                        .adjusted(QUrl::RemovePath | QUrl::RemoveQuery
                                                                  | QUrl::RemoveFragment | QUrl::RemoveUserInfo)
                                                        .toDisplayString()));
    info.redirect(target);
}
