#include "cloudupload.h"

#include "cloud/cloudlink.h"
#include "dozovov/account/zcloudanswerlimit.h"
#include "dozovov/core/fileutils.h"
#include "dozovov/ipc/zipcrecords.h"
#include "files/awayfromwindows.h"
#include "idl/lumo.h"
#include "idl/lumoclient.h"
#include "os/filewatcher.h"
#include "service/shellconnection.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

#include <cstring>
#include <optional>

using namespace ardo::lumo;
using records::decode;
using records::encode;

namespace {

constexpr int RetryMs = 2000;
// A service's socket is there from its bind, a moment before it listens: a document turned away then tries again this
// often, for as many times.
constexpr int ListenWaitMs = 50;
constexpr int ListenWaitTries = 40;
// The fields of a state text that say whether it is uploaded and why it failed.
constexpr int StatusField = 0;
constexpr int VirtualPathField = 2;
constexpr int ErrorCodeField = 6;
constexpr int ErrorMessageField = 7;
constexpr int VersionField = 12;
constexpr int FileIdField = 14;
constexpr int LastModifyField = 21;
// The version that a copy holds, where the cloud file has a newer one.
constexpr int HeldVersionField = 23;
constexpr int VersionTimeField = 24;
constexpr int StateFields = 25;
constexpr char CloudRoot[] = "Ardo Cloud\\";
// What a state answer holds, while nobody is signed in, for a local document that an account stored in the cloud.
constexpr char SignedOutState[] = "signedOut";

std::string textListOf(const QStringList &texts)
{
    StringListArg list;
    for (const QString &text : texts)
        list.values.push_back(text.toStdString());
    return encode(list);
}

std::string stateQuestion(const QString &path)
{
    return textListOf({QString::number(QCoreApplication::applicationPid()), path + QStringLiteral("|false|false|")});
}

// The fields of the state text that a state answer gives for \a path; none when it gives none.
QStringList stateFieldsOf(const LumoReply &reply, const QString &path)
{
    ZRpcResponse response;
    if (!reply.ok || !decode(reply.result, response) || response.values["logined"] != "true")
        return {};
    const auto found = response.values.find(path.toStdString());
    return found == response.values.end() ? QStringList() : QString::fromStdString(found->second).split(u'|');
}

// The latest version of a cloud file, as an answer to its information tells it; 0 when it does not.
qint64 latestVersionOf(const LumoReply &reply)
{
    LumoIpcResult result;
    if (!reply.ok || !decode(reply.result, result))
        return 0;
    const QJsonObject info = QJsonDocument::fromJson(QByteArray::fromStdString(result.resultMap["response"]))
                                 .object()
                                 .value("fileinfo")
                                 .toObject();
    return info.value("fver").toString().toLongLong();
}

} // namespace

CloudUpload::CloudUpload(ShellConnection &shell, bool uploads)
    : m_shell(shell)
    , m_uploads(uploads)
{
    m_poll.setInterval(PollMs);
    connect(&m_poll, &QTimer::timeout, this, &CloudUpload::poll);
    m_retry.setInterval(RetryMs);
    connect(&m_retry, &QTimer::timeout, this, &CloudUpload::retryWaiting);
    m_listenWait.setSingleShot(true);
    m_listenWait.setInterval(ListenWaitMs);
    connect(&m_listenWait, &QTimer::timeout, this, [this] {
        --m_listenTries;
        askUnknownAgain();
    });
}

CloudUpload::~CloudUpload() = default;

qint64 CloudUpload::cacheFileId(const QString &path)
{
    const QString root = dozovov::cloudCacheRoot() + u'/';
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (!clean.startsWith(root))
        return 0;
    // <user>/<file>/<name>: an older version's copy, under v<n>, is no upload.
    const QStringList parts = clean.mid(root.size()).split(u'/');
    bool number = false;
    const qint64 id = parts.size() == 3 ? parts[1].toLongLong(&number) : 0;
    return number && id > 0 ? id : 0;
}

void CloudUpload::opened(const QString &path)
{
    if (cacheFileId(path) == 0) {
        if (m_uploads && m_tracked.contains(path)) {
            announce(path);
        } else if (m_uploads) {
            // Asked once the document shows, so that the question to the service costs its start nothing.
            const QPointer<CloudUpload> self(this);
            QTimer::singleShot(0, this, [self, path] {
                if (self && !self->m_tracked.contains(path))
                    self->findLocalUpload(path, false);
            });
        }
        return;
    }
    // Opened again: the shell forgot the copy's state with its first window, and this process still follows it.
    if (m_uploads && m_tracked.contains(path)) {
        announce(path);
        return;
    }
    // Whoever uploads it, the document learns the version that it was opened at, which its backups keep and its saves
    // name.
    if (!connectService())
        return;
    const QPointer<CloudUpload> self(this);
    const quint64 asked = savesOf(path);
    const bool uploads = m_uploads;
    m_service->calls.call(
        [self, path, asked, uploads](lumoCobClient *client) {
            LumoReply reply;
            client->recv_call(reply);
            const QStringList fields = stateFieldsOf(reply, path);
            if (!self || fields.size() < StateFields)
                return;
            self->tellVersions(path, fields, asked);
            if (!uploads)
                return;
            const bool uploaded = fields[StatusField] == QLatin1String("1");
            // A place learnt from an upload is newer than this answer.
            if (uploaded && !self->m_places.contains(path))
                self->keepPlace(path, placeOf(fields));
            // Until its first save the shell learns the document's state from here, or it would take the cloud's
            // copy for a local file. A save before this answer has told a newer state.
            if (self->m_tracked.contains(path) || (!uploaded && fields[StatusField] != QLatin1String("2")))
                return;
            self->m_tracked[path].fileId = QString::number(cacheFileId(path));
            self->takeState(path, fields.join(u'|'), asked);
        },
        "getFileState", "StringListArg", stateQuestion(path));
}

void CloudUpload::findLocalUpload(const QString &path, bool upload)
{
    // A file of the cloud's copies is no local document: an older version's copy, which the service knows as its
    // cloud file's, would be taken for that file, its tab for the latest version and its saves for that file's next.
    const QString root = dozovov::cloudCacheRoot() + u'/';
    if (path.isEmpty() || QDir::cleanPath(QFileInfo(path).absoluteFilePath()).startsWith(root))
        return;
    // Until the service has told of it, the document may be one that it keeps: it is asked again once it can tell.
    Unknown &unknown = m_unknownLocal[path];
    unknown.saved = unknown.saved || upload;
    if (isAsking(unknown))
        return;
    // Should the connection be lost before the answer, which then never comes, it is asked of the service that comes
    // next.
    watchService();
    unknown.asking = false;
    if (!connectService()) {
        unknown.signedOut = false;
        if (m_listenTries > 0 && !m_listenWait.isActive())
            m_listenWait.start();
        return;
    }
    // Reached, it listens: should it go, the next one is waited for by its socket alone.
    m_listenTries = 0;
    unknown.asking = true;
    unknown.askedOn = m_service->channel;
    const QPointer<CloudUpload> self(this);
    const quint64 asked = savesOf(path);
    m_service->calls.call(
        [self, path, asked](lumoCobClient *client) {
            LumoReply reply;
            client->recv_call(reply);
            if (!self)
                return;
            const auto found = self->m_unknownLocal.find(path);
            if (found == self->m_unknownLocal.end())
                return;
            found->asking = false;
            const bool saved = found->saved || asked != self->savesOf(path);
            // Tracked meanwhile, by an upload that the user asked for or by another answer, it is known already.
            if (self->m_tracked.contains(path)) {
                self->m_unknownLocal.erase(found);
                return;
            }
            ZRpcResponse response;
            const bool answered = reply.ok && decode(reply.result, response);
            if (!answered || response.values["logined"] != "true") {
                // Away, or signed out: a save stays on this computer, and the user learns why where an account keeps
                // the document in the cloud.
                found->saved = saved;
                found->signedOut = answered;
                found->kept = answered && response.values[path.toStdString()] == SignedOutState;
                if (found->kept && saved)
                    self->tellSignedOut(path);
                return;
            }
            const bool told = found->told;
            self->m_unknownLocal.erase(found);
            const QStringList fields = stateFieldsOf(reply, path);
            if (fields.size() < StateFields || fields[FileIdField].isEmpty()) {
                // The account signed in does not keep it: its saves ask nothing more while that login lasts.
                self->m_plainLocal.insert(path);
                if (told)
                    self->m_shell.cloudFielStateChanged(
                        path, {{"filePath", path}, {"fileId", QString()}, {"taskId", QString()}, {"fileState", "0"}});
                return;
            }
            Tracked &tracked = self->m_tracked[path];
            tracked.local = true;
            tracked.fileId = fields[FileIdField];
            // The version that its last upload stored, which its next save goes over.
            const QString held = fields[HeldVersionField];
            tracked.version = held.isEmpty() ? fields[VersionField].toLongLong() : held.toLongLong();
            self->m_places.insert(path, placeOf(fields));
            if (saved) {
                self->upload(path);
                return;
            }
            tracked.state = Uploaded;
            self->tellVersions(path, fields, asked);
            self->announce(path);
        },
        "getFileState", "StringListArg", stateQuestion(path));
}

CloudUpload::VersionCheck CloudUpload::learnVersions(const QString &path)
{
    // A local document kept in the cloud asks for its cloud file's information once an upload has told which version
    // it holds; while one is asked, what the save goes over is known from its answer.
    const auto tracked = m_tracked.constFind(path);
    const bool local = tracked != m_tracked.cend() && tracked->local;
    const qint64 localHeld = local ? (tracked->base > 0 ? tracked->base : tracked->version) : 0;
    const QString localFileId = local ? tracked->fileId : QString();
    if (local ? localFileId.isEmpty() || localHeld == 0 || isSending(*tracked) : cacheFileId(path) == 0)
        return VersionCheck::Untold;
    if (!connectService())
        return VersionCheck::Untold;
    const std::shared_ptr<ZIPCClientChannel> channel = m_service->channel;
    // It answers in turn, so a question asked now would be answered after the one that it leaves unanswered.
    if (m_unansweredCheck.lock() == channel)
        return VersionCheck::Untold;
    QEventLoop wait;
    const QPointer<QEventLoop> waiting(&wait);
    const auto told = std::make_shared<bool>(false);
    bool ended = false;
    const QPointer<CloudUpload> self(this);
    const quint64 asked = savesOf(path);
    const auto answered = [self, path, told, waiting, asked, local, localHeld](lumoCobClient *client) {
        LumoReply reply;
        client->recv_call(reply);
        if (!self)
            return;
        self->m_unansweredCheck.reset();
        // The save has gone on without it: the state that its upload brings is newer.
        if (!waiting)
            return;
        if (local) {
            const qint64 latest = latestVersionOf(reply);
            *told = latest > 0 && asked == self->savesOf(path);
            if (*told)
                emit self->cloudVersionsLearnt(path, localHeld, latest);
        } else {
            const QStringList fields = stateFieldsOf(reply, path);
            *told = fields.size() >= StateFields;
            if (*told)
                self->tellVersions(path, fields, asked);
        }
        waiting->quit();
    };
    if (local) {
        LumoIpcArg question;
        question.method = "getFileInfoV5";
        question.argMap = {{"fileId", localFileId.toStdString()}};
        m_service->calls.call(answered, "lumoIpcCall", "LumoIpcArg", encode(question));
    } else {
        m_service->calls.call(answered, "getFileState", "StringListArg", stateQuestion(path));
    }
    const auto end = [&wait, &ended] {
        ended = true;
        wait.quit();
    };
    QTimer limit;
    limit.setSingleShot(true);
    connect(&limit, &QTimer::timeout, &wait, end);
    limit.start(VersionCheckMs);
    // A connection that is lost never answers.
    constexpr int LinkCheckMs = 50;
    QTimer link;
    connect(&link, &QTimer::timeout, &wait, [&channel, &end] {
        if (!channel->good())
            end();
    });
    link.start(LinkCheckMs);
    // The window paints and takes the keys meanwhile; past a moment it also says why the save has not happened yet.
    bool shown = false;
    QTimer noticed;
    noticed.setSingleShot(true);
    connect(&noticed, &QTimer::timeout, this, [this, &shown, path] {
        shown = true;
        emit versionWaitChanged(path, tr("Waiting for the cloud service before saving..."));
    });
    noticed.start(VersionWaitShownMs);
    serveWhileWaiting(wait);
    if (shown && self)
        emit versionWaitChanged(path, QString());
    if (*told)
        return VersionCheck::Told;
    if (!ended)
        return VersionCheck::Interrupted;
    if (channel->good())
        m_unansweredCheck = channel;
    return VersionCheck::Untold;
}

void CloudUpload::saved(const QString &path, qint64 base)
{
    ++m_saves[path];
    const qint64 cached = cacheFileId(path);
    auto found = m_tracked.find(path);
    if (!m_uploads) {
        // The shell wakes the upload of this copy too, naming the same version. Woken from here first, the service
        // then tells which version the save became, or that it was not stored, which the document's later saves and
        // backups go by.
        if (cached != 0 && connectService()) {
            wake(path, base);
            const QPointer<CloudUpload> self(this);
            const quint64 asked = savesOf(path);
            m_service->calls.call(
                [self, path, asked](lumoCobClient *client) {
                    LumoReply reply;
                    client->recv_call(reply);
                    const QStringList fields = stateFieldsOf(reply, path);
                    if (self && fields.size() >= StateFields)
                        self->tellVersions(path, fields, asked);
                },
                "getFileState", "StringListArg", stateQuestion(path));
        }
        return;
    }
    if (cached == 0 && found == m_tracked.end()) {
        // A file that the account signed in does not keep in the cloud asks nothing. The service may not have told of
        // it as it opened, being away or signed out: a document that it stored in the cloud still goes up, now or once
        // it can tell. While nobody signs in, what it told stands.
        if (m_plainLocal.contains(path))
            return;
        const auto unknown = m_unknownLocal.find(path);
        if (unknown != m_unknownLocal.end() && unknown->signedOut && !isAsking(*unknown) && m_service
            && m_service->channel->good()) {
            unknown->saved = true;
            if (unknown->kept)
                tellSignedOut(path);
            return;
        }
        findLocalUpload(path, true);
        return;
    }
    Tracked &tracked = m_tracked[path];
    if (cached != 0)
        tracked.fileId = QString::number(cached);
    tracked.modified = false;
    tracked.base = base;
    upload(path);
}

void CloudUpload::setModified(const QString &path, bool modified)
{
    const auto found = m_tracked.find(path);
    if (found == m_tracked.end() || found->modified == modified)
        return;
    found->modified = modified;
    announce(path);
}

void CloudUpload::uploadRightNow(const QString &path)
{
    if (m_tracked.contains(path))
        upload(path);
}

void CloudUpload::uploadLocal(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile() || cacheFileId(path) != 0)
        return;
    // Stored now, it is known: what the service could not tell of it before is asked no more.
    m_unknownLocal.remove(path);
    m_plainLocal.remove(path);
    Tracked &tracked = m_tracked[path];
    tracked.local = true;
    upload(path);
}

void CloudUpload::resend(const QString &path)
{
    if (m_tracked.contains(path))
        announce(path);
}

void CloudUpload::upload(const QString &path)
{
    Tracked &tracked = m_tracked[path];
    tracked.state = Uploading;
    tracked.fields = {{"uploadPercent", "0"}, {"fileSize", QString::number(QFileInfo(path).size())}};
    announce(path);
    if (!connectService()) {
        takeState(path, {}, savesOf(path));
        return;
    }
    if (tracked.local) {
        // What a save goes over is known once the upload before it is answered. One asked on a connection that has
        // been lost since is never answered: this one goes in its place, with the latest save.
        if (isSending(tracked)) {
            tracked.again = true;
            m_poll.start();
            return;
        }
        tracked.again = false;
        UploadFileArg arg;
        arg.filePath = path.toStdString();
        arg.fileId = tracked.fileId.toStdString();
        // Its later saves go over no version that it did not begin from.
        const qint64 base = tracked.base > 0 ? tracked.base : tracked.version;
        if (!tracked.fileId.isEmpty() && base > 0)
            arg.fileVersion = std::to_string(base);
        tracked.sending = true;
        tracked.sentOn = m_service->channel;
        const QPointer<CloudUpload> self(this);
        m_service->calls.call(
            [self, path, base](lumoCobClient *client) {
                LumoReply reply;
                client->recv_call(reply);
                ZRpcResponse response;
                if (!self || !self->m_tracked.contains(path))
                    return;
                Tracked &tracked = self->m_tracked[path];
                tracked.sending = false;
                const bool again = std::exchange(tracked.again, false);
                const bool answered = reply.ok && decode(reply.result, response);
                const qint64 latest = QString::fromStdString(response.values["fileVersion"]).toLongLong();
                if (answered && response.values["error_code"] != "0" && latest > 0) {
                    // Not stored over a newer version from elsewhere, and neither is a later save, whose changes
                    // follow from this one: the next save asks whether to replace it.
                    tracked.base = base;
                    self->refuseLocal(path, base, latest, QString::fromStdString(response.values["error_message"]));
                    return;
                }
                if (!answered || response.values["error_code"] != "0") {
                    self->takeState(path, {}, self->savesOf(path));
                    return;
                }
                tracked.fileId = QString::fromStdString(response.values["fileId"]);
                tracked.version = latest;
                // A later save goes over this version, which the document's changes now follow from, unless it
                // named its own.
                if (again) {
                    if (tracked.base == base)
                        tracked.base = 0;
                    self->upload(path);
                    return;
                }
                // The file is that version now: asked again, it names that one.
                tracked.base = 0;
                emit self->cloudVersionsLearnt(path, latest, latest);
                self->m_poll.start();
            },
            "uploadFileToCloud", "UploadFileArg", encode(arg));
        // Which sees whether the connection is lost before the answer.
        m_poll.start();
        return;
    }
    wake(path, tracked.base);
    m_poll.start();
}

void CloudUpload::refuseLocal(const QString &path, qint64 base, qint64 latest, const QString &reason)
{
    Tracked &tracked = m_tracked[path];
    tracked.state = Failed;
    tracked.fields = {{"errorCode", QStringLiteral("-1")}, {"errorMessage", reason}};
    emit cloudVersionsLearnt(path, base, latest);
    announce(path);
}

void CloudUpload::wake(const QString &path, qint64 base)
{
    QStringList arguments{path, QStringLiteral("true")};
    if (base > 0)
        arguments << QString::number(base);
    m_service->calls.post([](lumoCobClient *) {}, "wakupUpload", "StringListArg", textListOf(arguments));
}

void CloudUpload::poll()
{
    QStringList entries;
    for (auto it = m_tracked.cbegin(); it != m_tracked.cend(); ++it) {
        if (it->state == Uploading && !it->local)
            entries << it.key() + QStringLiteral("|false|false|");
    }
    // A local document's state is its copy's: it has none in the cache, so its upload's answer tells it. A connection
    // lost before that answer never gives it, and the upload is asked again.
    QStringList lost;
    bool sending = false;
    for (auto it = m_tracked.begin(); it != m_tracked.end(); ++it) {
        if (it->state != Uploading || !it->local)
            continue;
        if (it->sending) {
            const std::shared_ptr<ZIPCClientChannel> channel = it->sentOn.lock();
            if (channel && channel->good()) {
                sending = true;
            } else {
                // Asked again, it sends the latest save.
                it->sending = it->again = false;
                lost << it.key();
            }
        } else if (!it->fileId.isEmpty()) {
            it->state = Uploaded;
            announce(it.key());
        }
    }
    for (const QString &path : qAsConst(lost))
        upload(path);
    if (entries.isEmpty()) {
        if (!sending && lost.isEmpty())
            m_poll.stop();
        return;
    }
    const bool reconnecting = !m_service || !m_service->channel->good();
    // The answer of a connection that is lost never comes; that of a held-up service comes late, and is waited for.
    if (m_pollPending && !reconnecting) {
        if (m_pollAsked.elapsed() >= cloudanswer::LimitMs) {
            QStringList paths;
            for (const QString &entry : entries)
                paths << entry.section(u'|', 0, 0);
            tellUnanswered(paths);
        }
        return;
    }
    m_pollPending = false;
    if (!connectService()) {
        for (const QString &entry : entries)
            takeState(entry.section(u'|', 0, 0), {}, 0);
        return;
    }
    // The upload was asked of a service that has gone since, and went with it: a new one knows nothing of it.
    if (reconnecting) {
        for (const QString &entry : entries) {
            const QString path = entry.section(u'|', 0, 0);
            wake(path, m_tracked.value(path).base);
        }
    }
    const QPointer<CloudUpload> self(this);
    QHash<QString, quint64> asked;
    for (const QString &entry : entries)
        asked.insert(entry.section(u'|', 0, 0), savesOf(entry.section(u'|', 0, 0)));
    m_pollPending = true;
    m_pollAsked.start();
    m_service->calls.call(
        [self, entries, asked](lumoCobClient *client) {
            LumoReply reply;
            client->recv_call(reply);
            ZRpcResponse response;
            if (!self)
                return;
            self->m_pollPending = false;
            const bool answered = reply.ok && decode(reply.result, response) && response.values["logined"] == "true";
            for (const QString &entry : entries) {
                const QString path = entry.left(entry.size() - int(std::strlen("|false|false|")));
                const auto found = response.values.find(path.toStdString());
                self->takeState(path,
                                answered && found != response.values.end() ? QString::fromStdString(found->second)
                                                                           : QString(),
                                asked.value(path));
            }
        },
        "getFileState", "StringListArg",
        textListOf(QStringList{QString::number(QCoreApplication::applicationPid())} + entries));
}

void CloudUpload::tellUnanswered(const QStringList &paths)
{
    for (const QString &path : paths) {
        const auto found = m_tracked.find(path);
        if (found == m_tracked.end() || found->state != Uploading || std::exchange(found->unanswered, true))
            continue;
        announce(path);
    }
}

void CloudUpload::takeState(const QString &path, const QString &stateText, quint64 asked)
{
    const auto found = m_tracked.find(path);
    if (found == m_tracked.end())
        return;
    Tracked &tracked = *found;
    // Whatever the answer says, it has come.
    const bool wasUnanswered = std::exchange(tracked.unanswered, false);
    const QStringList fields = stateText.split(u'|');
    if (fields.size() >= StateFields)
        tellVersions(path, fields, asked);
    if (stateText.isEmpty() || fields.size() < StateFields) {
        // No service, nobody signed in, or a file that the service does not know: it waits.
        tracked.state = Waiting;
        tracked.fields.clear();
        m_retry.start();
    } else if (fields[StatusField] == QLatin1String("1")) {
        tracked.state = Uploaded;
        tracked.fields = placeOf(fields);
        keepPlace(path, tracked.fields);
        tracked.fileId = fields[FileIdField];
    } else if (fields[StatusField] == QLatin1String("2")) {
        tracked.state = Failed;
        tracked.fields = {{"errorCode", fields[ErrorCodeField]}, {"errorMessage", fields[ErrorMessageField]}};
    } else if (!wasUnanswered) {
        return;
    }
    announce(path);
}

QMap<QString, QString> CloudUpload::placeOf(const QStringList &fields)
{
    const QString virtualPath = fields[VirtualPathField];
    return {{"fileVersion", fields[VersionField]},
            {"fileVersionTime", fields[VersionTimeField]},
            {"lastModify", fields[LastModifyField]},
            {"virtualPath", virtualPath},
            {"cloudDisplayPath", virtualPath.startsWith(QLatin1String(CloudRoot))
                                     ? virtualPath.mid(int(std::strlen(CloudRoot)))
                                     : virtualPath}};
}

void CloudUpload::keepPlace(const QString &path, const QMap<QString, QString> &place)
{
    const QString cloudPath = place.value(QStringLiteral("virtualPath"));
    const bool moved = cloudPath != m_places.value(path).value(QStringLiteral("virtualPath"));
    m_places.insert(path, place);
    if (moved && !cloudPath.isEmpty() && cacheFileId(path) != 0)
        emit cloudPathLearnt(path, cloudPath);
}

void CloudUpload::tellVersions(const QString &path, const QStringList &fields, quint64 asked)
{
    if (asked != savesOf(path))
        return;
    const qint64 latest = fields[VersionField].toLongLong();
    const QString held = fields[HeldVersionField];
    emit cloudVersionsLearnt(path, held.isEmpty() ? latest : held.toLongLong(), latest);
}

void CloudUpload::announce(const QString &path)
{
    const Tracked tracked = m_tracked.value(path);
    // Whatever the upload's state, the document is where it was in the cloud.
    QMap<QString, QString> state = m_places.value(path);
    for (auto it = tracked.fields.cbegin(); it != tracked.fields.cend(); ++it)
        state.insert(it.key(), it.value());
    state.insert(QStringLiteral("filePath"), path);
    state.insert(QStringLiteral("fileId"), tracked.fileId);
    state.insert(QStringLiteral("fileState"), QString::number(tracked.state));
    // The text is safe on this computer, and the upload goes on once the service does.
    if (tracked.unanswered) {
        state.insert(QStringLiteral("fileState"), QString::number(Failed));
        state.insert(QStringLiteral("errorMessage"),
                     cloudanswer::noAnswerText() + QStringLiteral(". ")
                         + tr("The document is saved on this computer and goes to the cloud once the service "
                              "answers."));
    }
    state.insert(QStringLiteral("isModify"), tracked.modified ? QStringLiteral("1") : QStringLiteral("0"));
    m_shell.cloudFielStateChanged(path, state);
}

void CloudUpload::retryWaiting()
{
    bool waiting = false;
    for (auto it = m_tracked.cbegin(); it != m_tracked.cend(); ++it)
        waiting = waiting || it->state == Waiting;
    if (!waiting) {
        m_retry.stop();
        return;
    }
    // Once the service is back, what waited goes up.
    if (!connectService())
        return;
    m_retry.stop();
    for (const QString &path : m_tracked.keys()) {
        if (m_tracked.value(path).state == Waiting)
            upload(path);
    }
}

void CloudUpload::askUnknownAgain()
{
    // What the service told of a login, or a run of it, holds no more.
    m_plainLocal.clear();
    for (const QString &path : m_unknownLocal.keys())
        findLocalUpload(path, false);
}

void CloudUpload::watchService()
{
    // A service that comes up, or comes in the place of one that went, makes its socket anew; nothing is polled while
    // none does.
    if (m_serviceWatch)
        return;
    m_serviceWatch = std::make_unique<os::FileWatcher>(CloudLink::socketPath());
    connect(m_serviceWatch.get(), &os::FileWatcher::appeared, this, [this] {
        m_listenTries = ListenWaitTries;
        askUnknownAgain();
    });
}

bool CloudUpload::isSending(const Tracked &tracked)
{
    const std::shared_ptr<ZIPCClientChannel> channel = tracked.sentOn.lock();
    return tracked.sending && channel && channel->good();
}

bool CloudUpload::isAsking(const Unknown &unknown)
{
    const std::shared_ptr<ZIPCClientChannel> channel = unknown.askedOn.lock();
    return unknown.asking && channel && channel->good();
}

bool CloudUpload::connectService()
{
    const QPointer<CloudUpload> self(this);
    return CloudLink::connect(m_service, [self] {
        if (self)
            self->askUnknownAgain();
    });
}

void CloudUpload::tellSignedOut(const QString &path)
{
    m_unknownLocal[path].told = true;
    m_shell.cloudFielStateChanged(
        path, {{"filePath", path},
               {"fileId", QString()},
               {"fileState", QString::number(Failed)},
               {"errorMessage", tr("Nobody is signed in to the cloud. The document is saved on this computer and goes "
                                   "to the cloud once its account signs in.")},
               {"isModify", QStringLiteral("0")}});
}
