/*
 * Decides whether an address belongs to an origin that the shell trusts, and holds back callbacks
 * until the cloud service reports its origins. A file is judged by its place on disk; any other
 * address is reduced to its origin and compared with the setting, the service's report or the
 * configured addresses. A mutex guards the list of sources, but the state of the awaited report
 * has no lock and belongs to one thread.
 */
#include "ztrustedorigin.h"

#include "dozovov/app/zonlinefileconfig.h"
#include "zrt/dirs.h"
#include "zrt/origins.h"
#include "zrt/zcmc.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>

#include <utility>
#include <vector>

namespace {

using zrt::origins::Origin;

// The deployment's server addresses are the attributes of this switch.
constexpr char ServersGroup[] = "Servers";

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

// Whether the connected service's report of its origins is still to come, and who waits for it.
struct AwaitedReport
{
    bool awaited = false;
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> waiting;
};

AwaitedReport &awaitedReport()
{
    static AwaitedReport instance;
    return instance;
}

bool isInsideInstallFolder(const QUrl &url)
{
    // A file address with a host names a share on another machine, which does not count as the
    // install folder.
    if (!url.isLocalFile() || !url.host().isEmpty())
        return false;
    // The canonical path has links and ".." resolved, so a link that leads out of the folder does
    // not count as inside. It is empty for a file that does not exist, which is refused.
    const QString installFolder = QFileInfo(zrt::dirs::app()).canonicalFilePath();
    const QString path = QFileInfo(url.toLocalFile()).canonicalFilePath();
    // The slash keeps out siblings with the same beginning: for /opt/app, the path
    // /opt/app2/a.html does not match.
    return !installFolder.isEmpty() && !path.isEmpty() && path.startsWith(installFolder + QLatin1Char('/'));
}

QList<QUrl> configuredAddresses()
{
    QList<QUrl> addresses;
    for (const QString &address : zrt::zcmc::values(ServersGroup))
        addresses.append(QUrl(address));
    addresses += ZOnlineFileConfig::templateAddresses();
    std::vector<std::function<QList<QUrl>()>> registered;
    {
        // The list is copied under the lock and the sources run after its release, so a source
        // that calls addTrustedOriginSource() does not deadlock.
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
    const Origin origin = zrt::origins::of(url);
    if (!origin.isValid())
        return false;
    // This must precede the rule for this machine, which would refuse a local origin that the
    // setting names while no service reports it.
    if (zrt::origins::isNamedBySetting(origin))
        return true;
    // What the configuration names on this machine counts only while the service holds it.
    if (zrt::origins::isLocalHost(origin.host))
        return zrt::origins::isServiceOrigin(origin);
    return zrt::origins::isAmong(origin, configuredAddresses());
}

QString originOf(const QUrl &url)
{
    const Origin origin = zrt::origins::of(url);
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
    const Origin origin = zrt::origins::of(left);
    // Two addresses without a valid origin do not count as the same.
    return origin.isValid() && origin == zrt::origins::of(right);
}

namespace dozovov {

void addTrustedOriginSource(std::function<QList<QUrl>()> source)
{
    QMutexLocker lock(&sources().mutex);
    sources().list.push_back(std::move(source));
}

void setServiceOrigins(const QList<QUrl> &origins)
{
    zrt::origins::setServiceOrigins(origins);
    // The flag falls before the callbacks run, so they already see the report as arrived.
    awaitedReport().awaited = false;
    // One that waits may wait again from its call: it then waits for the next report.
    for (const auto &[context, then] : std::exchange(awaitedReport().waiting, {})) {
        // The pointer is null once the context is destroyed, and the callback is then dropped
        // uncalled.
        if (context)
            then();
    }
}

void awaitServiceOrigins()
{
    awaitedReport().awaited = true;
}

bool serviceOriginsAwaited()
{
    return awaitedReport().awaited;
}

void whenServiceOriginsReported(QObject *context, std::function<void()> then)
{
    // The flag is not consulted: with no report awaited, the callback still waits for the next
    // setServiceOrigins().
    awaitedReport().waiting.emplace_back(QPointer<QObject>(context), std::move(then));
}

} // namespace dozovov
