#include "zdrovcloudfiledownload.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/account/lumorecords.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/stats/zdcinfocdetail.h"
#include "os/paths.h"
#include "zrt/settings.h"
#include "zrt/zcmc.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

const QString StartMethod = QStringLiteral("startFileDownTask");
const QString ProgressMethod = QStringLiteral("getAllDowningFileProgress");
const QString CancelMethod = QStringLiteral("cancelTask");
const QString WebError = QStringLiteral("{{getFileInfo_WebError}}");
// Error codes of an accepted start with which the download cannot go on.
const QList<int> StoppingErrors = {1, 2, 3, 4, 5, 7};
constexpr int PermissionDenied = 8;
constexpr int SecretFolderLocked = 9;
constexpr int NoAccess = 2;
// How often the answers that are awaited are looked at; a limit is kept to within this.
constexpr int AnswerWatchIntervalMs = 1000;
// The failure's code with which the loading page offers a cached copy, as for a service that cannot be reached.
const QString UnreachableCode = QStringLiteral("-1");

ZDrovCloudSvrProxy *cloud()
{
    return drovApp ? drovApp->cloudService() : nullptr;
}

quint64 currentConnection()
{
    return cloud() ? cloud()->lumoConnection() : 0;
}

// What the user calls the file: its copy's name once the service has given it.
QString nameOf(const ZDrovDownloadTask &task)
{
    return task.cachePath.isEmpty() ? task.name : QFileInfo(task.cachePath).fileName();
}

// Tells the service that took the task on to cancel it; a service that came after it has its own tasks, which may
// have the same ids.
void cancelAtService(const ZDrovDownloadTask &task)
{
    if (cloud() && task.connection == currentConnection())
        cloud()->asyncCall(CancelMethod, {task.taskId});
}

// The service writes a download to "<copy>.<task>.part" and leaves it there once it has told its end: the copy takes
// its bytes only here, so that a download cancelled before its end was seen never changes the copy, whatever order the
// cancel and the queries reached the service in. An end told without its part, as when the service took it back on a
// change of login, has brought nothing: the copy that is there is an older one.
enum class Placing { Placed, NoPart, NotReplaced };

// \a why is what the system gave for a part that cannot take the copy's place.
Placing putPartInPlace(const QString &cachePath, const QString &taskId, QString *why)
{
    const QString part = QStringLiteral("%1.%2.part").arg(cachePath, taskId);
    if (cachePath.isEmpty())
        return Placing::Placed;
    const QFileInfo found(part);
    if (!found.exists() && !found.isSymLink())
        return Placing::NoPart;
    // Only the service's own file takes the copy's place: a link or a pipe there would become the copy that a document
    // is opened from, and stays where it is.
    if (found.isSymLink() || !found.isFile()) {
        *why = QStringLiteral("it is not a file");
        return Placing::NotReplaced;
    }
    // One step, so that the copy is the old one or the new one, never none.
    if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(cachePath).constData()) == 0)
        return Placing::Placed;
    *why = QString::fromLocal8Bit(std::strerror(errno));
    return Placing::NotReplaced;
}

QMap<QString, QString> valuesOf(const ardo::lumo::ZRpcResponse &reply)
{
    QMap<QString, QString> values;
    for (const auto &[key, value] : reply.values)
        values.insert(QString::fromStdString(key), QString::fromStdString(value));
    return values;
}

} // namespace

ZDrovDownloadTaskKey ZDrovDownloadTaskKey::of(const ZDrovCloudFileInfo &info)
{
    return {info.roamingId, info.historyId, info.fileId, info.matchByFileId};
}

bool ZDrovDownloadTaskKey::operator<(const ZDrovDownloadTaskKey &other) const
{
    if (matchByFileId != other.matchByFileId)
        return !matchByFileId;
    if (matchByFileId)
        return fileId < other.fileId;
    if (fileId != other.fileId)
        return fileId < other.fileId;
    if (historyId != other.historyId)
        return historyId < other.historyId;
    return roamingId < other.roamingId;
}

void ZDrovDownloadStartResult::read(const QMap<QString, QString> &reply)
{
    oldVersionFile = reply.value("oldversionfile");
    errorCode = reply.value("error_code").toInt();
    errorStrCode = reply.value("error_strcode");
    errorDescription = reply.value("error_description");
    errorHelpInfo = reply.value("error_helpinfo");
    fileInfo.taskId = reply.value("taskid");
    fileInfo.fileSize = reply.value("size").toLongLong();
    fileInfo.mender = reply.value("mender");
    fileInfo.fileName = reply.value("filename");
    fileInfo.modifiedTime = QDateTime::fromSecsSinceEpoch(qint64(reply.value("mtime").toULongLong()), Qt::UTC);
    fileInfo.deviceType = reply.value("deviceType");
    fileInfo.useCacheItem = reply.value("useCacheItem");
    fileInfo.fileCachePath = reply.value("fileCachePath");
    fileInfo.permission = reply.value("permission");
    fileInfo.fileVersion = reply.value("fver").toLongLong();
}

void ZDrovDownloadProgressReply::prepare(const QString &taskId, int currentProgress)
{
    progress.insert(taskId, currentProgress);
    cachePath.insert(QStringLiteral("%1_cachePath").arg(taskId), {});
    errorCode.insert(QStringLiteral("%1_error_code").arg(taskId), {});
    errorDescription.insert(QStringLiteral("%1_error_description").arg(taskId), {});
    speed.insert(QStringLiteral("%1_speed").arg(taskId), {});
}

void ZDrovDownloadProgressReply::read(const QMap<QString, QString> &reply)
{
    for (auto it = progress.begin(); it != progress.end(); ++it)
        it.value() = reply.value(it.key()).toInt();
    for (QMap<QString, QString> *texts : {&cachePath, &errorCode, &errorDescription, &speed}) {
        for (auto it = texts->begin(); it != texts->end(); ++it)
            it.value() = reply.value(it.key());
    }
}

ZDrovCloudFileDownload::ZDrovCloudFileDownload(QObject *parent)
    : QObject(parent)
{
    connect(&m_progressTimer, &QTimer::timeout, this, &ZDrovCloudFileDownload::onTimerEvent);
    m_clock.start();
    m_answerWatch.setInterval(AnswerWatchIntervalMs);
    connect(&m_answerWatch, &QTimer::timeout, this, &ZDrovCloudFileDownload::onAnswerWatch);
}

ZDrovCloudFileDownload::~ZDrovCloudFileDownload()
{
    disconnect();
    m_progressTimer.stop();
    m_answerWatch.stop();
}

bool ZDrovCloudFileDownload::startDownload(const ZDrovCloudFileInfo &info, bool retry)
{
    const ZDrovDownloadTaskKey key = ZDrovDownloadTaskKey::of(info);
    if (m_tasks.contains(key))
        return true;
    ZDrovDownloadTask &task = m_tasks[key];
    task.roamingId = info.roamingId;
    task.historyId = info.historyId;
    task.fileId = info.fileId;
    task.taskId = info.taskId;
    task.name = info.displayName();
    task.startAskedMs = m_clock.elapsed();
    // Without a connection the start waits for the next one to be made, and goes to it.
    task.startConnection = currentConnection();
    if (task.startConnection == 0 && cloud())
        task.startConnection = cloud()->lumoLastConnection() + 1;
    for (auto it = m_cancelledStarts.begin(); it != m_cancelledStarts.end(); ++it) {
        if (it.value() == key) {
            // The start that is still unanswered serves, and its answer is waited for from now.
            task.startCallId = it.key();
            m_cancelledStarts.erase(it);
            watchAnswers();
            return true;
        }
    }

    const QStringList arguments = {
        QStringLiteral("%1:%2:%3").arg(info.fileId, info.groupId, info.taskId),
        QString::number(QCoreApplication::applicationPid()),
        info.displayName(),
        info.historyId,
        info.roamingId,
        QStringLiteral("true"),
        QStringLiteral("false"),
        QStringLiteral("true"),
        retry ? QStringLiteral("true") : QStringLiteral("false"),
        QStringLiteral("true"),
    };
    // The file comes from the service: a lasting login's service that does not run yet, as at a start that opens the
    // file's link, is started for it, and the call waits for it. Without the service the call fails from the event
    // loop, which ends the start as any failure does.
    ZDrovCloudSvrProxy *service = cloud();
    if (service && !service->checkLumoRunning())
        service->checkLumoAutoLogin();
    task.startCallId =
        service ? service->asyncCall(StartMethod, arguments, this, QStringLiteral("onStartDownload")) : QString();
    watchAnswers();
    if (!service) {
        const QString fileId = task.fileId;
        m_tasks.remove(key);
        QMetaObject::invokeMethod(
            this, [this, fileId] { notifyStartFailed({}, {}, {}, true, {}, fileId, {}); }, Qt::QueuedConnection);
    }
    return true;
}

void ZDrovCloudFileDownload::onStartDownload(bool ok, const QString &callId, const ardo::lumo::ZRpcResponse &reply)
{
    // A start cancelled before its answer: the task that it made is cancelled, and nobody is told.
    if (m_cancelledStarts.remove(callId)) {
        const QString taskId =
            ok ? QString::fromStdString(reply.values.count("taskid") ? reply.values.at("taskid") : std::string())
               : QString();
        if (!taskId.isEmpty() && cloud())
            cloud()->asyncCall(CancelMethod, {taskId});
        return;
    }
    auto found = std::find_if(m_tasks.begin(), m_tasks.end(),
                              [&callId](const ZDrovDownloadTask &task) { return task.startCallId == callId; });
    if (found == m_tasks.end())
        return;
    ZDrovDownloadTask &task = found.value();
    ZDrovDownloadStartResult result;
    if (ok)
        result.read(valuesOf(reply));

    if (ok && !result.fileInfo.taskId.isEmpty()) {
        task.cachePath = result.fileInfo.fileCachePath;
        task.fileSize = result.fileInfo.fileSize;
        task.permission = result.fileInfo.permission;
        task.fileVersion = result.fileInfo.fileVersion;
        task.startTime = QDateTime::currentMSecsSinceEpoch();
        const ZDrovDownloadTask started = task;
        const QPointer<ZDrovCloudFileDownload> self(this);
        emit signalTaskStartFinished(callId, started.cachePath, started.startTime, started.fileId,
                                     result.oldVersionFile, started.permission, started.fileVersion);
        if (!self)
            return;
        // A receiver may have cancelled it meanwhile.
        found = std::find_if(m_tasks.begin(), m_tasks.end(),
                             [&callId](const ZDrovDownloadTask &each) { return each.startCallId == callId; });
        if (found == m_tasks.end()) {
            if (cloud())
                cloud()->asyncCall(CancelMethod, {result.fileInfo.taskId});
            return;
        }
        if (!StoppingErrors.contains(result.errorCode)) {
            found->taskId = result.fileInfo.taskId;
            found->started = true;
            // The answer comes on the connection to the run that took the task on.
            found->connection = currentConnection();
            m_progressCallId.clear();
            m_progressTimer.start(0);
            copyFileSourceSettings(*found);
            return;
        }
        if (!started.fileId.isEmpty() && cloud())
            cloud()->asyncCall(QStringLiteral("delRoamingfile"),
                               {started.fileId, QCoreApplication::applicationName(), QStringLiteral("true")});
        const QString text = result.errorDescription.trimmed();
        m_tasks.erase(found);
        notifyStartFailed(result.errorStrCode, text.isEmpty() ? WebError : text, result.errorHelpInfo, false, {},
                          started.fileId, result.oldVersionFile);
        return;
    }

    const QString fileId = task.fileId;
    const QString name = nameOf(task);
    // A start that went to a service whose connection has ended since was lost with it: the service was reached.
    const bool serviceStopped = !ok && cloud() && task.startConnection != 0
                                && task.startConnection <= cloud()->lumoLastConnection()
                                && task.startConnection != currentConnection();
    // The service refuses a file only to an account that is signed in there, which a shell that has just connected,
    // as one started with the file's link, may not have heard of yet.
    const bool deniedToSignedIn = ok && result.errorCode == PermissionDenied;
    m_tasks.erase(found);
    if (result.errorCode == SecretFolderLocked && cloud())
        cloud()->showSecretFolderUnlockDlg(QStringLiteral("openFile"), nullptr, QString());
    const QString text = result.errorDescription.trimmed();
    if (!text.isEmpty()) {
        notifyStartFailed(result.errorStrCode, text, result.errorHelpInfo, false, {}, fileId, result.oldVersionFile);
    } else if (!ok && cloud() && !cloud()->lumoRefusal().isEmpty()) {
        // The service that was started for it refused to serve: its words say why, and what to do.
        notifyStartFailed(UnreachableCode, cloud()->lumoRefusal(), result.errorHelpInfo, false, {}, fileId,
                          result.oldVersionFile);
    } else if (serviceStopped) {
        ZxLoggerLite::writeWarning(QStringLiteral("ZDrovCloudFileDownload"),
                                   QStringLiteral("the connection to the cloud service that had the start of the "
                                                  "download of %1 has ended: the download fails")
                                       .arg(fileId));
        notifyStartFailed(UnreachableCode, serviceStoppedBeforeStartText(name), result.errorHelpInfo, false, {}, fileId,
                          result.oldVersionFile);
    } else if (!cloud() || (!cloud()->isLogined() && !deniedToSignedIn)) {
        notifyStartFailed(QStringLiteral("unlogined"), tr("The account is offline. Please login again"),
                          result.errorHelpInfo, false, {}, fileId, result.oldVersionFile);
    } else if (result.errorHelpInfo.startsWith(QLatin1String("syncState:"))) {
        notifyStartFailed(result.errorStrCode, {}, result.errorHelpInfo, false,
                          result.errorHelpInfo.split(u':').value(1), fileId, result.oldVersionFile);
    } else if (result.errorCode == PermissionDenied) {
        emit signalTaskDownloadPermissionDenied(fileId);
    } else if (result.errorCode == NoAccess
               && zrt::zcmc::value(QStringLiteral("CloudServer"), QStringLiteral("ServerPlatform"))
                      == QLatin1String("ostrel")) {
        notifyStartFailed(result.errorStrCode,
                          tr("No access permissions, please contact Author to enable the access permission."),
                          result.errorHelpInfo, false, {}, fileId, result.oldVersionFile);
    } else {
        notifyStartFailed(result.errorStrCode, WebError, result.errorHelpInfo, true, {}, fileId, result.oldVersionFile);
    }
}

void ZDrovCloudFileDownload::notifyStartFailed(const QString &code, const QString &text, const QString &,
                                               bool networkError, const QString &state, const QString &fileId,
                                               const QString &extra)
{
    QString errorCode = code;
    QString errorText = text;
    if (errorText.isEmpty() && state == QLatin1String("UnUploaded"))
        errorText = tr("File Not Uploaded");
    if (!errorText.isEmpty() && errorCode.isEmpty())
        errorCode = QStringLiteral("-2");
    if (networkError) {
        errorCode = QStringLiteral("-1");
        errorText = tr("Can not connect to server, please check your network setting");
    }
    emit signalTaskNotifyProgress({}, 0, 0, errorCode, errorText, fileId, extra);
}

void ZDrovCloudFileDownload::copyFileSourceSettings(const ZDrovDownloadTask &task)
{
    if (!ZDcInfoCDetail::isFirebasePlatform())
        return;
    zrt::ZPluginsSettings settings;
    settings.beginGroup(QStringLiteral("halvern"));
    settings.beginGroup(QStringLiteral("filesource"));
    settings.beginGroup(task.fileId);
    const QString position = settings.value(QStringLiteral("position")).toString();
    const QString shareUser = settings.value(QStringLiteral("share_user")).toString();
    const QString module = settings.value(QStringLiteral("module")).toString();
    settings.endGroup();
    // Keyed as the opened file's source is looked up.
    settings.beginGroup(QString::fromLatin1(os::pathKey(task.cachePath).toUtf8().toBase64()));
    settings.setValue(QStringLiteral("position"), position);
    settings.setValue(QStringLiteral("share_user"), shareUser);
    settings.setValue(QStringLiteral("module"), module);
}

void ZDrovCloudFileDownload::onTimerEvent()
{
    const QPointer<ZDrovCloudFileDownload> self(this);
    failTasksOfEndedConnections();
    if (!self)
        return;
    if (m_tasks.isEmpty()) {
        m_progressTimer.stop();
        return;
    }
    m_progressTimer.start(ProgressIntervalMs);
    if (m_progressCallId.isEmpty())
        queryProgress();
}

void ZDrovCloudFileDownload::queryProgress()
{
    QStringList taskIds;
    for (const ZDrovDownloadTask &task : qAsConst(m_tasks)) {
        if (!task.taskId.isEmpty())
            taskIds.append(task.taskId);
    }
    if (!taskIds.isEmpty() && cloud()) {
        m_progressCallId = cloud()->asyncCall(ProgressMethod, taskIds, this, QStringLiteral("onDownloadProgress"));
        m_progressAskedMs = m_clock.elapsed();
        watchAnswers();
    }
}

QString ZDrovCloudFileDownload::serviceStoppedText(const QString &name)
{
    return tr("The cloud service stopped during the download of %1.").arg(name);
}

QString ZDrovCloudFileDownload::serviceStoppedBeforeStartText(const QString &name)
{
    return tr("The cloud service stopped before the download of %1 could start.").arg(name);
}

void ZDrovCloudFileDownload::failTasksOfEndedConnections()
{
    const quint64 current = currentConnection();
    QList<ZDrovDownloadTask> ended;
    for (auto it = m_tasks.begin(); it != m_tasks.end();) {
        if (!it->started || it->connection == current) {
            ++it;
            continue;
        }
        ended.append(*it);
        it = m_tasks.erase(it);
    }
    if (ended.isEmpty())
        return;
    // A query that waits for the next service would ask it about tasks that it never had: it goes unsent.
    if (!m_progressCallId.isEmpty()) {
        if (cloud())
            cloud()->cancelCall(m_progressCallId);
        m_progressCallId.clear();
    }
    watchAnswers();

    // The part that the run was writing stays beside the copy, which it never touched, until a service deletes it.
    const QPointer<ZDrovCloudFileDownload> self(this);
    for (const ZDrovDownloadTask &task : qAsConst(ended)) {
        if (!self)
            break;
        ZxLoggerLite::writeWarning(QStringLiteral("ZDrovCloudFileDownload"),
                                   QStringLiteral("the connection to the cloud service that had task %1 of %2 has "
                                                  "ended: the download fails")
                                       .arg(task.taskId, task.fileId));
        emit signalTaskNotifyProgress({}, 0, 0, UnreachableCode, serviceStoppedText(nameOf(task)), task.fileId, {});
    }
}

// The watch stops itself once nothing is awaited: an answered start leaves its task started or gone.
void ZDrovCloudFileDownload::watchAnswers()
{
    const bool awaited =
        !m_progressCallId.isEmpty()
        || std::any_of(m_tasks.cbegin(), m_tasks.cend(), [](const ZDrovDownloadTask &task) { return !task.started; });
    if (!awaited)
        m_answerWatch.stop();
    else if (!m_answerWatch.isActive())
        m_answerWatch.start();
}

void ZDrovCloudFileDownload::onAnswerWatch()
{
    const qint64 now = m_clock.elapsed();
    const auto overdue = [now](qint64 askedMs) { return now - askedMs >= AnswerLimitMs; };
    QStringList failed;
    for (auto it = m_tasks.begin(); it != m_tasks.end();) {
        if (it->started || !overdue(it->startAskedMs)) {
            ++it;
            continue;
        }
        // Its answer, should it come after all, names the task to cancel at the service.
        m_cancelledStarts.insert(it->startCallId, it.key());
        failed << it->fileId;
        it = m_tasks.erase(it);
    }
    if (!m_progressCallId.isEmpty() && overdue(m_progressAskedMs)) {
        if (cloud())
            cloud()->cancelCall(m_progressCallId);
        m_progressCallId.clear();
        // Every running task waits for that answer. They are cancelled at the service, which does so once it goes on.
        for (auto it = m_tasks.begin(); it != m_tasks.end();) {
            if (!it->started) {
                ++it;
                continue;
            }
            cancelAtService(*it);
            failed << it->fileId;
            it = m_tasks.erase(it);
        }
    }
    watchAnswers();

    // A sentence of its own in the tab, as every other reason there is.
    const QString text = cloudanswer::noAnswerText() + QLatin1Char('.');
    const QPointer<ZDrovCloudFileDownload> self(this);
    for (const QString &fileId : qAsConst(failed)) {
        if (!self)
            return;
        ZxLoggerLite::writeWarning(
            QStringLiteral("ZDrovCloudFileDownload"),
            QStringLiteral("the download of %1 has had no answer from the cloud service for %2 ms")
                .arg(fileId)
                .arg(AnswerLimitMs));
        emit signalTaskNotifyProgress({}, 0, 0, UnreachableCode, text, fileId, {});
    }
}

void ZDrovCloudFileDownload::onDownloadProgress(bool ok, const QString &callId, const ardo::lumo::ZRpcResponse &reply)
{
    // The answer to a query that was given up on tells nothing of the tasks that are there now.
    if (callId != m_progressCallId)
        return;
    m_progressCallId.clear();
    // An answer of the service that came after the one that took a task on says nothing true of that task.
    const QPointer<ZDrovCloudFileDownload> self(this);
    failTasksOfEndedConnections();
    if (!self)
        return;
    ZDrovDownloadProgressReply progress;
    for (const ZDrovDownloadTask &task : qAsConst(m_tasks)) {
        if (!task.taskId.isEmpty())
            progress.prepare(task.taskId, task.progress);
    }
    if (!ok)
        return;
    progress.read(valuesOf(reply));
    struct Notice
    {
        QString taskId;
        int percent;
        qint64 speed;
        QString errorCode;
        QString errorText;
        QString fileId;
    };
    // Told once the table is settled: a receiver may start or cancel downloads.
    QList<Notice> notices;
    for (auto it = m_tasks.begin(); it != m_tasks.end();) {
        const QString taskId = it->taskId;
        if (taskId.isEmpty() || !progress.progress.contains(taskId)) {
            ++it;
            continue;
        }
        it->progress = progress.progress.value(taskId);
        bool number = false;
        const double speed = progress.speed.value(QStringLiteral("%1_speed").arg(taskId)).toDouble(&number);
        QString errorCode = progress.errorCode.value(QStringLiteral("%1_error_code").arg(taskId));
        QString errorText = progress.errorDescription.value(QStringLiteral("%1_error_description").arg(taskId));
        QString why;
        const Placing placing = it->progress < 0 && errorCode == QLatin1String("0")
                                    ? putPartInPlace(it->cachePath, taskId, &why)
                                    : Placing::Placed;
        const QString copyName = QFileInfo(it->cachePath).fileName();
        if (placing == Placing::NotReplaced) {
            ZxLoggerLite::writeWarning(
                QStringLiteral("ZDrovCloudFileDownload"),
                QStringLiteral("the download of %1 cannot take the place of %2: %3").arg(it->fileId, copyName, why));
            QFile::remove(QStringLiteral("%1.%2.part").arg(it->cachePath, taskId));
            errorCode = UnreachableCode;
            errorText = tr("%1 cannot be written: %2").arg(copyName, why);
        } else if (placing == Placing::NoPart) {
            ZxLoggerLite::writeWarning(QStringLiteral("ZDrovCloudFileDownload"),
                                       QStringLiteral("the download of %1 ended without the part of task %2 beside %3")
                                           .arg(it->fileId, taskId, copyName));
            errorCode = UnreachableCode;
            errorText = tr("The download of %1 was lost").arg(copyName);
        }
        notices.append(
            {taskId, it->progress, number ? qint64(std::trunc(speed)) : 0, errorCode, errorText, it->fileId});
        it = it->progress < 0 ? m_tasks.erase(it) : std::next(it);
    }
    for (const Notice &notice : qAsConst(notices)) {
        if (!self)
            return;
        emit signalTaskNotifyProgress(notice.taskId, notice.percent, notice.speed, notice.errorCode, notice.errorText,
                                      notice.fileId, {});
    }
}

bool ZDrovCloudFileDownload::cancelDownload(const ZDrovCloudFileInfo &info)
{
    const auto found = m_tasks.find(ZDrovDownloadTaskKey::of(info));
    if (found == m_tasks.end())
        return false;
    if (!found->started) {
        // The start has not been answered: its answer names the task to cancel.
        m_cancelledStarts.insert(found->startCallId, found.key());
    } else {
        cancelAtService(*found);
    }
    m_tasks.erase(found);
    return true;
}
