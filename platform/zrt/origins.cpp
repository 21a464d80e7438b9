#include "origins.h"

#include "os/damagedfile.h"
#include "os/paths.h"
#include "os/savefile.h"
#include "os/systeminfo.h"
#include "os/tcptable.h"
#include "os/thismachine.h"
#include "os/userfile.h"
#include "zrt/settings.h"
#include "zrt/zcmc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QSaveFile>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <optional>

#include <sys/stat.h>
#include <time.h>

namespace zrt::origins {
namespace {

// Further origins that the user or an administrator trusts, separated by ';'; none by default.
constexpr char TrustedOriginsSetting[] = "WebBridge/trustedOrigins";

// The configuration's server addresses are the attributes of this switch.
constexpr char ServersGroup[] = "Servers";

// The ports where the user's cloud service has served its pages, in this run and earlier ones, one a line, the latest
// last. A service killed without its quit leaves links, tabs and records at its port in every run that comes after.
constexpr char RecordedPortsName[] = "/cloud/pages.ports";
// Far more services than a user starts between two looks at an old page; a line is at most six bytes.
constexpr int RecordedPortsLimit = 256;
constexpr qint64 RecordedPortsMaxBytes = RecordedPortsLimit * 8;
// How long after a file's change the time of its next change may still be the same: the system stamps changes with
// a clock that moves in ticks, and some file systems keep no more than every second or two.
constexpr qint64 ChangeTimeGrainNs = 3'000'000'000;

qint64 nanoseconds(const timespec &time)
{
    return qint64(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

// Tells one version of the record from another: a service writes a new file in its place, and any change, in place or
// by a new file, sets the time of the inode's change to the clock's, which unlike the time of the last write nobody
// can set back.
struct RecordVersion
{
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;

    explicit RecordVersion(const struct stat &info)
        : device(info.st_dev)
        , inode(info.st_ino)
        , size(info.st_size)
        , modifiedNs(nanoseconds(info.st_mtim))
        , changedNs(nanoseconds(info.st_ctim))
    {
    }
    bool operator==(const RecordVersion &other) const
    {
        return device == other.device && inode == other.inode && size == other.size && modifiedNs == other.modifiedNs
               && changedNs == other.changedNs;
    }
};

struct ServiceOrigins
{
    QMutex mutex;
    QList<QUrl> list;
    // The ports of this machine at which the service's pages have been in this process: a page of a service that has
    // gone stays open at one of them, and whoever listens there next is not the service.
    QSet<int> ports;
};

// What was read last of the record of ports. Its own lock is held while the record is looked at and read, so that an
// earlier read never takes the place of a later one.
struct RecordTakenUp
{
    QMutex mutex;
    // The ports that the record held, as it was read last.
    QSet<int> ports;
    // Its version, unless a change after it might not show; and when it was read, by the clock of its times.
    std::optional<RecordVersion> version;
    qint64 readAtNs = 0;
};

ServiceOrigins &serviceOrigins()
{
    static ServiceOrigins instance;
    return instance;
}

RecordTakenUp &recordTakenUp()
{
    static RecordTakenUp instance;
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

QString recordedPortsPath()
{
    return os::dataDir() + QLatin1String(RecordedPortsName);
}

// The recorded ports, oldest first; none when the record is missing or no regular file, which is never opened, as a
// pipe in its place would hold the caller. \a state, if given, is set to what was found, and \a version to the version
// read.
QList<int> readRecordedPorts(os::UserFileState *state = nullptr, std::optional<RecordVersion> *version = nullptr,
                             bool *onlyPorts = nullptr)
{
    QList<int> ports;
    // No more is read than the record ever holds: a damaged one may be of any size.
    QFile record;
    const os::UserFileState found = os::openUserFile(record, recordedPortsPath());
    if (state)
        *state = found;
    if (found != os::UserFileState::Opened)
        return ports;
    struct stat info;
    if (version && ::fstat(record.handle(), &info) == 0)
        version->emplace(info);
    bool eachLineAPort = true;
    for (const QByteArray &line : record.read(RecordedPortsMaxBytes).split('\n')) {
        bool ok = false;
        const int port = line.trimmed().toInt(&ok);
        const bool isPort = ok && port > 0 && port <= 0xffff;
        if (isPort && !ports.contains(port))
            ports.append(port);
        eachLineAPort = eachLineAPort && (isPort || line.trimmed().isEmpty());
    }
    if (onlyPorts)
        *onlyPorts = eachLineAPort && !ports.isEmpty();
    return ports;
}

// Whether the record of ports holds the port. This runs for every request to this machine, so the record is read only
// when it is not the version read last: a port that a new service records is seen at once, as its record is a new
// file, and one that the record no longer holds, or a record removed, no longer counts. A version is taken for the
// one read last only while the clock has not gone back since and its change lies far enough behind that a later one
// would bear another time. A record that is there and cannot be read, or no regular file, holds what it held.
bool isRecordedPort(int port)
{
    RecordTakenUp &taken = recordTakenUp();
    QMutexLocker lock(&taken.mutex);
    struct stat info;
    // What is not a regular file is not read, and a look at it never waits.
    if (::stat(QFile::encodeName(recordedPortsPath()).constData(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            taken.ports.clear();
            taken.version.reset();
        }
        return taken.ports.contains(port);
    }
    if (!S_ISREG(info.st_mode))
        return taken.ports.contains(port);
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const qint64 nowNs = nanoseconds(now);
    const auto settled = [nowNs](const RecordVersion &version) {
        return nowNs - version.changedNs > ChangeTimeGrainNs;
    };
    if (taken.version && *taken.version == RecordVersion(info) && nowNs >= taken.readAtNs && settled(*taken.version))
        return taken.ports.contains(port);
    os::UserFileState state = os::UserFileState::Missing;
    std::optional<RecordVersion> version;
    const QList<int> ports = readRecordedPorts(&state, &version);
    if (state == os::UserFileState::Unreadable)
        return taken.ports.contains(port);
    taken.ports = QSet<int>(ports.begin(), ports.end());
    taken.version = version && settled(*version) ? version : std::nullopt;
    taken.readAtNs = nowNs;
    return taken.ports.contains(port);
}

// Whether the service's pages are or were at this port of this machine, as it has reported, the configuration records
// or the record of its ports keeps.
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
    {
        QMutexLocker lock(&serviceOrigins().mutex);
        if (serviceOrigins().ports.contains(port))
            return true;
    }
    return isRecordedPort(port);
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

bool recordServiceOrigin(const QUrl &origin)
{
    const Origin recorded = of(origin);
    if (!recorded.isValid() || !isLocalHost(recorded.host))
        return true;
    rememberPorts({origin});
    const QString path = recordedPortsPath();
    const auto refuse = [&path](const QString &why) {
        os::announceUnwritableOnce(path, QStringLiteral("the record of the service's ports"), why);
        return false;
    };
    // A link is written through; a link to nothing, or something other than a file in its place, is left as it is.
    const os::WriteTarget target = os::writeTargetOf(path);
    if (!target)
        return refuse(QStringLiteral("%1, which is left as it is").arg(target.refusal));
    // A record that is there and cannot be read holds ports that a new one would lose: it is left as it is.
    QString unreadable;
    QFile existing;
    if (os::openUserFile(existing, path, &unreadable) == os::UserFileState::Unreadable)
        return refuse(QStringLiteral("it cannot be read: %1").arg(unreadable));
    existing.close();
    bool onlyPorts = false;
    QList<int> ports = readRecordedPorts(nullptr, nullptr, &onlyPorts);
    // What a link leads to is a record only when it holds nothing but ports: otherwise it is a file of the user's,
    // which the record would replace.
    if (target.throughLink && !onlyPorts)
        return refuse(
            QStringLiteral("it is a link to %1, which holds no record of ports and is left as it is").arg(target.path));
    ports.removeAll(recorded.port);
    ports.append(recorded.port);
    if (ports.size() > RecordedPortsLimit)
        ports.erase(ports.begin(), ports.end() - RecordedPortsLimit);
    // The folder names itself where it cannot be used.
    const QString folder = QFileInfo(target.path).absolutePath();
    if (!target.throughLink && !os::makePrivateDir(folder))
        return false;
    QByteArray content;
    for (const int port : ports)
        content += QByteArray::number(port) + '\n';
    QSaveFile file(target.path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && os::commitSaveFile(file);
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
