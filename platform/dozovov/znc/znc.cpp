/*
 * Reads and writes the signed-in account's data sets through the cloud service, with a file cache
 * in front. A read returns the cached copy and a write replaces it first; both then go through
 * call(), which leaves the later answer to a ZNCReply. The cache path doubles as the check of user
 * and name: when it is empty, nothing is sent and the receiver hears a failure.
 */
#include "znc.h"

#include "zncreply.h"

#include "dozovov/account/zcloudsvrproxy.h"
#include "dozovov/app/zcoreapplication.h"
#include "dozovov/core/callbyname.h"
#include "os/paths.h"
#include "os/userfile.h"

#include <QFile>
#include <QJsonDocument>

namespace dozovov::znc {

namespace {

const QString GetMethod = QStringLiteral("getNCData");
const QString SetMethod = QStringLiteral("setNCData");
const QString AnswerSlot = QStringLiteral("onAnswer");

// A user id or a set's name that can stand as one component of a path.
bool isPlainName(const QString &name)
{
    // The name becomes part of a path below the cache folder, where a separator or ".." would lead
    // elsewhere: "pc_option_center" passes, "../x" does not.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") && !name.contains(u'/')
           && !name.contains(u'\\') && !name.contains(QChar(0));
}

ZCloudSvrProxy *connectedService()
{
    ZCloudSvrProxy *service = zcoreApp ? zcoreApp->cloudService() : nullptr;
    return service && service->checkLumoRunning() ? service : nullptr;
}

QString signedInUser()
{
    const ZCloudSvrProxy *service = zcoreApp ? zcoreApp->cloudService() : nullptr;
    if (!service)
        return {};
    ZLumoIpcLoginCache login;
    service->getUserLoginInfo(&login);
    return login.isLogined ? login.userID : QString();
}

QJsonObject readCache(const QString &path)
{
    QFile file;
    // A file that cannot be opened and text that is no JSON object both give an empty object, just
    // as an empty set does.
    if (path.isEmpty() || os::openUserFile(file, path) != os::UserFileState::Opened)
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Sends the call; its answer goes to the caller through a reply object, as does a call that cannot be sent.
void call(const QString &method, const QMap<QString, QString> &arguments, const QString &cachePath, QObject *receiver,
          const QString &slot, const QVariantMap &extra, bool cachesAnswer)
{
    ZCloudSvrProxy *service = connectedService();
    // Made even when nothing can be sent, so that a failure reaches the receiver the same way as
    // an answer. Without a service the application object owns it.
    auto *reply = new ZNCReply(service ? static_cast<QObject *>(service) : zcoreApp, cachePath, receiver, slot, extra,
                               cachesAnswer);
    if (!service || cachePath.isEmpty())
        reply->fail();
    else
        service->asynCallLumoIpc(method, arguments, {}, reply, AnswerSlot);
}

} // namespace

QString localCachePath(const QString &name)
{
    const QString user = signedInUser();
    if (!isPlainName(user) || !isPlainName(name))
        return {};
    return os::cacheDir() + QStringLiteral("/znc/") + user + u'/' + name + QStringLiteral(".json");
}

void setOrrathConfigSwitch(const QString &, bool, QObject *receiver, const QString &slot)
{
    if (!receiver || slot.isEmpty())
        return;
    const bool ok = connectedService() && !signedInUser().isEmpty();
    callByName(receiver, slot.toLatin1().constData(), Qt::QueuedConnection, Q_ARG(bool, ok));
}

QJsonObject getNCDataInLocalCache(const QString &name, const QVariantMap &extra, QObject *receiver, const QString &slot)
{
    const QString path = localCachePath(name);
    // The reply keeps the path worked out here, so the answer is cached for the user who was
    // signed in when asking, even if another has signed in since.
    call(GetMethod, {{"name", name}}, path, receiver, slot, extra, true);
    return readCache(path);
}

void setOrrathConfigData(const QString &name, const QString &version, const QJsonObject &data, const QVariantMap &extra,
                         QObject *receiver, const QString &slot)
{
    const QString path = localCachePath(name);
    writeCache(path, data);
    const QString text = QString::fromUtf8(QJsonDocument(data).toJson(QJsonDocument::Compact));
    // The set travels as JSON text in a string argument. The last argument keeps the answer from
    // overwriting the copy written above.
    call(SetMethod, {{"name", name}, {"version", version}, {"data", text}}, path, receiver, slot, extra, false);
}

} // namespace dozovov::znc
