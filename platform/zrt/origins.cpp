#include "origins.h"

#include "os/systeminfo.h"
#include "os/tcptable.h"
#include "zrt/settings.h"

#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <optional>

namespace zrt::origins {
namespace {

// Further origins that the user or an administrator trusts, separated by ';'; none by default.
constexpr char TrustedOriginsSetting[] = "WebBridge/trustedOrigins";

struct ServiceOrigins
{
    QMutex mutex;
    QList<QUrl> list;
};

ServiceOrigins &serviceOrigins()
{
    static ServiceOrigins instance;
    return instance;
}

bool isWebScheme(const QString &scheme)
{
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

// Whether only this user listens at the origin's port, as the kernel's tables tell.
bool isHeldByUser(const Origin &origin)
{
    const std::optional<os::tcptable::Address> address = os::tcptable::parseAddress(origin.host);
    if (!address || origin.port <= 0)
        return false;
    const QList<quint32> owners = os::tcptable::listenerOwners({*address, quint16(origin.port)});
    const quint32 user = os::userId();
    return !owners.isEmpty() && std::all_of(owners.begin(), owners.end(), [user](quint32 uid) { return uid == user; });
}

} // namespace

Origin of(const QUrl &url)
{
    if (!url.isValid())
        return {};
    const QString scheme = url.scheme().toLower();
    if (!isWebScheme(scheme) || url.host().isEmpty())
        return {};
    return {scheme, url.host(QUrl::FullyDecoded).toLower(), url.port(scheme == QLatin1String("https") ? 443 : 80)};
}

bool isAmong(const Origin &origin, const QList<QUrl> &addresses)
{
    return std::any_of(addresses.begin(), addresses.end(),
                       [&origin](const QUrl &address) { return of(address) == origin; });
}

bool isLocalHost(const QString &host)
{
    const QString name = host.toLower();
    if (name == QLatin1String("localhost") || name.endsWith(QLatin1String(".localhost")))
        return true;
    const std::optional<os::tcptable::Address> address = os::tcptable::parseAddress(name);
    return address && os::tcptable::isLoopback(*address);
}

bool isNamedBySetting(const Origin &origin)
{
    QList<QUrl> addresses;
    const QString setting = ZCommonSettings().value(QLatin1String(TrustedOriginsSetting)).toString();
    for (const QString &address : setting.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        addresses.append(QUrl(address.trimmed()));
    return isAmong(origin, addresses);
}

bool isServiceOrigin(const Origin &origin)
{
    QList<QUrl> reported;
    {
        QMutexLocker lock(&serviceOrigins().mutex);
        reported = serviceOrigins().list;
    }
    return isAmong(origin, reported) && isHeldByUser(origin);
}

void setServiceOrigins(const QList<QUrl> &origins)
{
    QMutexLocker lock(&serviceOrigins().mutex);
    serviceOrigins().list = origins;
}

bool isHeld(const QUrl &url)
{
    if (!isLocalHost(url.host(QUrl::FullyDecoded)))
        return true;
    const Origin origin = of(url);
    return origin.isValid() && (isNamedBySetting(origin) || isServiceOrigin(origin));
}

} // namespace zrt::origins
