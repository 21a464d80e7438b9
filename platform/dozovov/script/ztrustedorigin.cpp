#include "ztrustedorigin.h"

#include "dozovov/app/zonlinefileconfig.h"
#include "os/systeminfo.h"
#include "os/tcptable.h"
#include "zrt/dirs.h"
#include "zrt/settings.h"
#include "zrt/zcmc.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// The deployment's server addresses are the attributes of this switch.
constexpr char ServersGroup[] = "Servers";
// Further origins that the user or an administrator trusts, separated by ';'; none by default.
constexpr char TrustedOriginsSetting[] = "WebBridge/trustedOrigins";

struct Sources
{
    QMutex mutex;
    std::vector<std::function<QList<QUrl>()>> list;
};

Sources &sources()
{
    static Sources instance;
    return instance;
}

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

struct Origin
{
    QString scheme;
    QString host;
    int port = -1;

    bool isValid() const { return !host.isEmpty(); }
    bool operator==(const Origin &other) const
    {
        return scheme == other.scheme && host == other.host && port == other.port;
    }
};

// Only http and https have an origin that two addresses can share; every other scheme's is opaque.
Origin webOrigin(const QUrl &url)
{
    if (!url.isValid())
        return {};
    const QString scheme = url.scheme().toLower();
    if (!isWebScheme(scheme) || url.host().isEmpty())
        return {};
    return {scheme, url.host(QUrl::FullyDecoded).toLower(), url.port(scheme == QLatin1String("https") ? 443 : 80)};
}

bool isInsideInstallFolder(const QUrl &url)
{
    if (!url.isLocalFile() || !url.host().isEmpty())
        return false;
    const QString installFolder = QFileInfo(zrt::dirs::app()).canonicalFilePath();
    const QString path = QFileInfo(url.toLocalFile()).canonicalFilePath();
    return !installFolder.isEmpty() && !path.isEmpty() && path.startsWith(installFolder + QLatin1Char('/'));
}

// A host of this machine, which any local user may come to listen at once its port is free.
bool isLoopbackHost(const QString &host)
{
    if (host == QLatin1String("localhost") || host.endsWith(QLatin1String(".localhost")))
        return true;
    const std::optional<os::tcptable::Address> address = os::tcptable::parseAddress(host);
    return address && os::tcptable::isLoopback(*address);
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

QList<QUrl> explicitlyTrusted()
{
    QList<QUrl> addresses;
    const QString setting = zrt::ZCommonSettings().value(TrustedOriginsSetting).toString();
    for (const QString &address : setting.split(';', Qt::SkipEmptyParts))
        addresses.append(QUrl(address.trimmed()));
    return addresses;
}

bool isAmong(const Origin &origin, const QList<QUrl> &addresses)
{
    return std::any_of(addresses.begin(), addresses.end(),
                       [&origin](const QUrl &address) { return webOrigin(address) == origin; });
}

// A page server of the user's cloud service on this machine: trusted only while the running service reports it over
// its channel and its port is still the user's. A killed service leaves its address in the switches, and another
// user may then listen at that port.
bool isServiceOrigin(const Origin &origin)
{
    QList<QUrl> reported;
    {
        QMutexLocker lock(&serviceOrigins().mutex);
        reported = serviceOrigins().list;
    }
    return isAmong(origin, reported) && isHeldByUser(origin);
}

QList<QUrl> configuredAddresses()
{
    QList<QUrl> addresses;
    for (const QString &address : zrt::zcmc::values(ServersGroup))
        addresses.append(QUrl(address));
    addresses += ZOnlineFileConfig::templateAddresses();
    std::vector<std::function<QList<QUrl>()>> registered;
    {
        QMutexLocker lock(&sources().mutex);
        registered = sources().list;
    }
    for (const auto &source : registered)
        addresses += source();
    return addresses;
}

} // namespace

bool isTrustedOrigin(const QUrl &url)
{
    if (url.scheme().compare(QLatin1String("file"), Qt::CaseInsensitive) == 0)
        return isInsideInstallFolder(url);
    const Origin origin = webOrigin(url);
    if (!origin.isValid())
        return false;
    if (isAmong(origin, explicitlyTrusted()))
        return true;
    // What the configuration names on this machine counts only while the service holds it.
    if (isLoopbackHost(origin.host))
        return isServiceOrigin(origin);
    return isAmong(origin, configuredAddresses());
}

QString originOf(const QUrl &url)
{
    const Origin origin = webOrigin(url);
    if (!origin.isValid())
        return url.isLocalFile() ? QStringLiteral("file://") : QString();
    const bool defaultPort = origin.port == (origin.scheme == QLatin1String("https") ? 443 : 80);
    const QString host = origin.host.contains(QLatin1Char(':')) ? '[' + origin.host + ']' : origin.host;
    return origin.scheme + QLatin1String("://") + host + (defaultPort ? QString() : ':' + QString::number(origin.port));
}

bool isSameOrigin(const QUrl &left, const QUrl &right)
{
    if (left.isLocalFile() || right.isLocalFile())
        return left.isLocalFile() && right.isLocalFile();
    const Origin origin = webOrigin(left);
    return origin.isValid() && origin == webOrigin(right);
}

namespace dozovov {

void addTrustedOriginSource(std::function<QList<QUrl>()> source)
{
    QMutexLocker lock(&sources().mutex);
    sources().list.push_back(std::move(source));
}

void setServiceOrigins(const QList<QUrl> &origins)
{
    QMutexLocker lock(&serviceOrigins().mutex);
    serviceOrigins().list = origins;
}

} // namespace dozovov
