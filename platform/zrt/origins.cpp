#include "origins.h"

#include "os/systeminfo.h"
#include "os/tcptable.h"
#include "os/thismachine.h"
#include "zrt/settings.h"
#include "zrt/zcmc.h"

#include <QMutex>
#include <QMutexLocker>
#include <QSet>

#include <algorithm>
#include <optional>

namespace zrt::origins {
namespace {

// Further origins that the user or an administrator trusts, separated by ';'; none by default.
constexpr char TrustedOriginsSetting[] = "WebBridge/trustedOrigins";

// The configuration's server addresses are the attributes of this switch.
constexpr char ServersGroup[] = "Servers";

struct ServiceOrigins
{
    QMutex mutex;
    QList<QUrl> list;
    // The ports of this machine at which the service's pages have been in this process: a page of a service that has
    // gone stays open at one of them, and whoever listens there next is not the service.
    QSet<int> ports;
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

QList<QUrl> reportedOrigins()
{
    QMutexLocker lock(&serviceOrigins().mutex);
    return serviceOrigins().list;
}

void rememberPorts(const QList<QUrl> &addresses)
{
    QSet<int> ports;
    for (const QUrl &address : addresses) {
        const Origin origin = of(address);
        if (origin.isValid() && isLocalHost(origin.host))
            ports.insert(origin.port);
    }
    QMutexLocker lock(&serviceOrigins().mutex);
    serviceOrigins().ports.unite(ports);
}

// Whether the service's pages are or were at this port of this machine, as it has reported or the configuration
// records.
bool isServicePort(int port)
{
    {
        QMutexLocker lock(&serviceOrigins().mutex);
        if (serviceOrigins().ports.contains(port))
            return true;
    }
    zcmc::follow();
    QList<QUrl> recorded;
    for (const QString &address : zcmc::values(QLatin1String(ServersGroup)))
        recorded.append(QUrl(address));
    rememberPorts(recorded);
    QMutexLocker lock(&serviceOrigins().mutex);
    return serviceOrigins().ports.contains(port);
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
    return os::isThisMachine(host);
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
    return isAmong(origin, reportedOrigins()) && isHeldByUser(origin);
}

void setServiceOrigins(const QList<QUrl> &origins)
{
    rememberPorts(origins);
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

bool isServicePage(const QUrl &url)
{
    const QString host = url.host(QUrl::FullyDecoded);
    if (host.isEmpty() || !isLocalHost(host))
        return false;
    const Origin origin = of(url);
    return origin.isValid() && isServicePort(origin.port);
}

void rememberServicePage(const QUrl &url)
{
    rememberPorts({url});
}

QUrl loadAddress(const QUrl &url)
{
    if (!isServicePage(url))
        return url;
    const Origin origin = of(url);
    if (isNamedBySetting(origin) || isServiceOrigin(origin))
        return url;
    // The service's pages have one origin, so the page at the same path of the running service's is the one asked for.
    for (const QUrl &reported : reportedOrigins()) {
        const Origin held = of(reported);
        if (!held.isValid() || !isHeldByUser(held))
            continue;
        QUrl moved(url);
        moved.setScheme(held.scheme);
        moved.setHost(held.host);
        moved.setPort(held.port);
        return moved;
    }
    return {};
}

} // namespace zrt::origins
