#include "domainrecord.h"

#include "dozovov/core/zxloggerlite.h"
#include "files/filepages.h"
#include "os/damagedfile.h"
#include "os/paths.h"
#include "os/savefile.h"
#include "os/userfile.h"
#include "pages/memberpage.h"
#include "pages/servicepages.h"
#include "zrt/origins.h"
#include "zrt/zcmc.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSet>
#include <QUrl>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <optional>

#include <unistd.h>

namespace {

const QLatin1String LogTag("CloudService");
const QLatin1String ServersKey("Servers");
// The origin that the last service published, so that a start can take back what a killed one left.
const QLatin1String PublishedName("/cloud/pages.origin");
const QLatin1String RootKey("root");
// A switch written as a plain value keeps it under this attribute.
const QLatin1String ValueAttribute("value");

// An absent file is an empty object, and so is a damaged one, which is set aside whole for the user to mend; one that
// cannot be read is not touched.
std::optional<QJsonObject> readSwitches(const QString &path, bool mayReadAgain = true)
{
    const os::UserFileContents file = os::readUserFile(path);
    if (file.state == os::UserFileState::Missing)
        return QJsonObject();
    if (file.state == os::UserFileState::Unreadable) {
        ZxLoggerLite::writeWarning(LogTag, QStringLiteral("your switches file %1 cannot be read (%2); it is left as "
                                                          "it is, and the address of the pages is not recorded in it")
                                               .arg(path, file.unreadable));
        return std::nullopt;
    }
    const os::FileIdentity identity = file.identity;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.bytes, &error);
    if (error.error == QJsonParseError::NoError && document.isObject())
        return document.object();
    const QString problem = error.error != QJsonParseError::NoError
                                ? QStringLiteral("%1 at byte %2").arg(error.errorString()).arg(error.offset)
                                : QStringLiteral("not a JSON object");
    const os::DamagedFile damaged = os::setAsideDamaged(path, QStringLiteral("your switches file"), problem, identity);
    ZxLoggerLite::writeWarning(LogTag, damaged.notice);
    // Another process may have put a sound one in its place meanwhile.
    if (damaged.keptAs.isEmpty() && QFile::exists(path))
        return mayReadAgain && os::identityOf(path) != identity ? readSwitches(path, false) : std::nullopt;
    return QJsonObject();
}

// The shells name a switches file that the service cannot write, once for each reason: without the pages' address,
// a page that asks for it finds none, or the address of an earlier service.
void tellUnwritable(const QString &path, const QString &why)
{
    static std::mutex mutex;
    static QSet<QString> told;
    {
        const std::lock_guard guard(mutex);
        if (told.contains(path + u'\n' + why))
            return;
        told.insert(path + u'\n' + why);
    }
    os::announceUnwritable(
        path, QStringLiteral("your switches file"),
        QStringLiteral("the address of the cloud service's pages cannot be recorded in it: %1").arg(why));
}

// The system's reason why a file cannot be opened to be replaced: QSaveFile says only that one that it may not write
// is not writable, and names it again.
QString whyNotOpened(const QSaveFile &file, const QString &path)
{
    for (const QString &place : {path, QFileInfo(path).absolutePath()}) {
        if (::access(QFile::encodeName(place).constData(), W_OK) != 0 && errno != ENOENT)
            return QString::fromLocal8Bit(std::strerror(errno));
    }
    return file.errorString();
}

// Through a link in its place, which stays; the reason why not is logged and told.
bool writeSwitches(const QString &path, const QJsonObject &switches)
{
    const QString folder = QFileInfo(path).absolutePath();
    // The folder names itself where it is not the user's own.
    if (!os::isPrivateDir(folder) && !os::makePrivateDir(folder))
        return false;
    const os::WriteTarget target = os::writeTargetOf(path);
    if (!target) {
        ZxLoggerLite::writeWarning(
            LogTag, QStringLiteral("your switches file %1 is not written: %2").arg(path, target.refusal));
        return false;
    }
    QSaveFile file(target.path);
    const QByteArray content = QJsonDocument(switches).toJson();
    const bool opened = file.open(QIODevice::WriteOnly);
    if (opened && file.write(content) == content.size() && os::commitSaveFile(file))
        return true;
    const QString why = opened ? file.errorString() : whyNotOpened(file, target.path);
    ZxLoggerLite::writeWarning(LogTag, QStringLiteral("your switches file %1 is not written: %2").arg(path, why));
    tellUnwritable(path, why);
    return false;
}

QJsonObject serversOf(const QJsonObject &switches)
{
    const QJsonValue servers = switches.value(ServersKey);
    if (servers.isObject())
        return servers.toObject();
    if (servers.isUndefined() || servers.isNull())
        return {};
    return {{ValueAttribute, servers}};
}

// Whether an address is the origin or lies below it.
bool isAt(const QString &address, const QString &origin)
{
    return address == origin || address.startsWith(origin + QLatin1Char('/'));
}

QString publishedPath()
{
    return os::dataDir() + PublishedName;
}

QString lastPublished()
{
    return QString::fromUtf8(os::readUserFile(publishedPath()).bytes).trimmed();
}

bool recordPublished(const QString &origin)
{
    const QString path = publishedPath();
    if (origin.isEmpty())
        return !QFile::exists(path) || QFile::remove(path);
    const auto refuse = [&path](const QString &why) {
        os::announceUnwritableOnce(path, QStringLiteral("the record of the service's published origin"), why);
        return false;
    };
    // A link is written through only to a record of an origin: what else it leads to is a file of the user's, which
    // the record would replace.
    const os::WriteTarget target = os::writeTargetOf(path);
    if (!target)
        return refuse(QStringLiteral("%1, which is left as it is").arg(target.refusal));
    if (target.throughLink) {
        const os::UserFileContents led = os::readUserFile(target.path);
        const QByteArray text = led.bytes.trimmed();
        const QUrl recorded(QString::fromUtf8(text));
        if (led.state == os::UserFileState::Unreadable
            || (led.state == os::UserFileState::Opened
                && (text.contains('\n') || !recorded.isValid() || recorded.scheme() != QLatin1String("http"))))
            return refuse(QStringLiteral("it is a link to %1, which holds no record of an origin and is left as it is")
                              .arg(target.path));
    }
    const QString folder = QFileInfo(target.path).absolutePath();
    if (!target.throughLink && !os::isPrivateDir(folder) && !os::makePrivateDir(folder))
        return false;
    QSaveFile file(target.path);
    const QByteArray content = origin.toUtf8() + '\n';
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && os::commitSaveFile(file);
}

// Removes the addresses at the origin; whether any went.
bool removeAt(QJsonObject &servers, const QString &origin)
{
    bool changed = false;
    for (const QString &key : servers.keys()) {
        if (isAt(servers.value(key).toString(), origin)) {
            servers.remove(key);
            changed = true;
        }
    }
    return changed;
}

// What the service at the origin records: the origin as "root", and its pages' addresses.
QMap<QString, QString> addressesAt(const QString &origin)
{
    QMap<QString, QString> addresses = servicepages::addresses(origin);
    addresses.insert(FilePages::addresses(origin));
    addresses.insert(memberpage::addresses(origin));
    addresses.insert(RootKey, origin);
    return addresses;
}

void putServers(QJsonObject &switches, const QJsonObject &servers)
{
    if (servers.isEmpty())
        switches.remove(ServersKey);
    else
        switches[ServersKey] = servers;
}

} // namespace

namespace domainrecord {

bool publish(const QString &origin)
{
    const QString path = zrt::zcmc::userFilePath();
    std::optional<QJsonObject> switches = readSwitches(path);
    if (!switches)
        return false;
    QJsonObject servers = serversOf(*switches);
    // One service runs for the user, so the one that published before has gone, maybe without taking back its
    // addresses.
    const QString previous = lastPublished();
    if (!previous.isEmpty() && previous != origin)
        removeAt(servers, previous);
    const QMap<QString, QString> addresses = addressesAt(origin);
    for (auto address = addresses.cbegin(); address != addresses.cend(); ++address)
        servers[address.key()] = address.value();
    (*switches)[ServersKey] = servers;
    // Its port is kept among those of every run, where a link or a tab of this run may still point once it has gone.
    if (!zrt::origins::recordServiceOrigin(QUrl(origin)))
        ZxLoggerLite::writeWarning(LogTag, QStringLiteral("the port of the pages cannot be kept among those of earlier "
                                                          "runs"));
    return writeSwitches(path, *switches) && recordPublished(origin);
}

bool holds(const QString &origin)
{
    const QString path = zrt::zcmc::userFilePath();
    const std::optional<QJsonObject> switches = readSwitches(path);
    // One that cannot be read is not written either.
    if (!switches)
        return true;
    const QJsonObject servers = serversOf(*switches);
    const QMap<QString, QString> addresses = addressesAt(origin);
    return std::all_of(addresses.keyValueBegin(), addresses.keyValueEnd(), [&servers](const auto &address) {
        return servers.value(address.first).toString() == address.second;
    });
}

bool withdraw(const QString &origin)
{
    const QString path = zrt::zcmc::userFilePath();
    std::optional<QJsonObject> switches = readSwitches(path);
    if (!switches)
        return false;
    QJsonObject servers = serversOf(*switches);
    if (removeAt(servers, origin)) {
        putServers(*switches, servers);
        if (!writeSwitches(path, *switches))
            return false;
    }
    return lastPublished() != origin || recordPublished({});
}

bool withdrawLeftOver()
{
    const QString previous = lastPublished();
    return previous.isEmpty() || withdraw(previous);
}

} // namespace domainrecord
