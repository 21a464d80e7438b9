#include "downloads.h"

#include "dozovov/core/zxloggerlite.h"
#include "os/logfile.h"
#include "os/paths.h"
#include "os/userfile.h"
#include "os/wholewrite.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>

#include <signal.h>

namespace {

// "<copy>.<task>.part" of a copy's name.
QRegularExpression partPattern(const QString &copyName)
{
    return QRegularExpression(QStringLiteral("\\A%1\\.[0-9]+\\.part\\z").arg(QRegularExpression::escape(copyName)));
}

// A client whose process cannot be told apart from a running one counts as running.
bool clientRuns(qint64 pid)
{
    return pid <= 0 || ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

// A client can outlive the service that gave it a task id, and asks the next service about it or cancels it: each
// service numbers its tasks from the time of its start, a million ids to each millisecond, so that no id of an
// earlier service's names a task of a later one.
quint64 firstTaskId()
{
    constexpr quint64 IdsPerMs = 1000 * 1000;
    return quint64(qMax<qint64>(0, QDateTime::currentMSecsSinceEpoch())) * IdsPerMs;
}

// In the words that a failed save uses: what the system gave as the reason.
QString notWritten(const QString &target, const QString &reason)
{
    const QString name = QFileInfo(target).fileName();
    return reason.isEmpty() ? QStringLiteral("%1 cannot be written").arg(name)
                            : QStringLiteral("%1 cannot be written: %2").arg(name, reason);
}

QString systemReason()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

struct Downloads::Task
{
    qint64 accountId = 0;
    qint64 clientPid = 0;
    QString target;
    QString part;
    qint64 size = 0;
    qint64 copied = 0;
    qint64 startedMs = 0;
    std::unique_ptr<QFile> source;
    std::unique_ptr<QFile> output;
    bool ended = false;
    bool failed = false;
    QString error;
};

Downloads::Downloads(QObject *parent)
    : QObject(parent)
    , m_lastId(firstTaskId())
{
    m_steps.setInterval(0);
    connect(&m_steps, &QTimer::timeout, this, &Downloads::step);
}

Downloads::~Downloads()
{
    for (const QString &id : m_tasks.keys())
        cancel(id);
}

QString Downloads::partPath(const QString &target, const QString &taskId)
{
    return QStringLiteral("%1.%2.part").arg(target, taskId);
}

QString Downloads::start(qint64 accountId, const QString &source, const QString &target, qint64 size, qint64 clientPid)
{
    removeUnheldParts(target);
    auto task = std::make_shared<Task>();
    task->accountId = accountId;
    task->clientPid = clientPid;
    task->target = target;
    const QString id = QString::number(++m_lastId);
    // Its own part: another download of the same copy, or the cancel of one, leaves it alone.
    task->part = partPath(target, id);
    task->size = size;
    task->startedMs = QDateTime::currentMSecsSinceEpoch();
    task->source = std::make_unique<QFile>();
    task->output = std::make_unique<QFile>();
    m_tasks.insert(id, task);
    // A copy lies in the service's own folders: a link in the place of one is not followed to a folder of the user's.
    // The stored bytes are read only from a file, and without waiting, and the part is the download's own: a link in
    // its place is not written through, and a pipe there is not waited for.
    QString why;
    if (!os::makePrivateDir(QFileInfo(target).path()))
        finish(*task, false, notWritten(target, systemReason()));
    else if (os::openUserFile(*task->source, source, &why) != os::UserFileState::Opened)
        finish(*task, false,
               QStringLiteral("The cloud's copy of %1 cannot be read: %2")
                   .arg(QFileInfo(target).fileName(), why.isEmpty() ? QStringLiteral("it is not there") : why));
    // Unbuffered: each step's write meets the disk itself, and so does its failure, rather than a later flush.
    else if (!os::openOwnFile(*task->output, task->part, os::OwnFileOpening::Truncate, &why))
        finish(*task, false, notWritten(target, why.isEmpty() ? task->output->errorString() : why));
    else
        m_steps.start();
    return id;
}

void Downloads::step()
{
    bool running = false;
    for (const std::shared_ptr<Task> &task : qAsConst(m_tasks)) {
        if (task->ended)
            continue;
        const QByteArray chunk = task->source->read(StepBytes);
        if (task->source->error() != QFileDevice::NoError) {
            finish(*task, false,
                   QStringLiteral("The cloud's copy of %1 cannot be read: %2")
                       .arg(QFileInfo(task->target).fileName(), task->source->errorString()));
            continue;
        }
        if (!os::writeWhole(*task->output, chunk)) {
            finish(*task, false, notWritten(task->target, task->output->errorString()));
            continue;
        }
        task->copied += chunk.size();
        if (chunk.size() < StepBytes)
            finish(*task, true, {});
        else
            running = true;
    }
    if (!running)
        m_steps.stop();
}

void Downloads::finish(Task &task, bool ok, const QString &error)
{
    task.ended = true;
    task.source->close();
    QString failure = error;
    if (ok && !task.output->flush()) {
        ok = false;
        failure = notWritten(task.target, task.output->errorString());
    } else if (ok && task.copied != task.size) {
        ok = false;
        failure = QStringLiteral("The cloud's copy of %1 changed while it was read: retry to download it.")
                      .arg(QFileInfo(task.target).fileName());
    }
    task.output->close();
    if (!ok)
        fail(task, failure);
}

void Downloads::fail(Task &task, const QString &error)
{
    QFile::remove(task.part);
    task.failed = true;
    task.error = error.isEmpty() ? notWritten(task.target, {}) : error;
}

std::optional<Downloads::Progress> Downloads::take(const QString &taskId)
{
    const auto found = m_tasks.constFind(taskId);
    if (found == m_tasks.cend()) {
        for (auto stopped = m_stopped.begin(); stopped != m_stopped.end(); ++stopped) {
            if (stopped->first == taskId) {
                Progress progress{-1, true, stopped->second, 0};
                m_stopped.erase(stopped);
                return progress;
            }
        }
        return std::nullopt;
    }
    Task &task = **found;
    Progress progress;
    const qint64 elapsedMs = qMax<qint64>(1, QDateTime::currentMSecsSinceEpoch() - task.startedMs);
    progress.bytesPerSecond = task.copied * 1000 / elapsedMs;
    progress.failed = task.failed;
    progress.error = task.error;
    if (task.ended) {
        progress.percent = -1;
        // The client may have cancelled it already, in a call that comes after this query: only the client knows
        // whether the part is to take the copy's place, and a cancel that follows still finds it here.
        if (!task.failed)
            m_handedOver.insert(taskId, *found);
        m_tasks.remove(taskId);
    } else {
        progress.percent = task.size > 0 ? int(task.copied * 100 / task.size) : 0;
    }
    return progress;
}

bool Downloads::cancel(const QString &taskId)
{
    for (auto stopped = m_stopped.begin(); stopped != m_stopped.end(); ++stopped) {
        if (stopped->first == taskId) {
            m_stopped.erase(stopped);
            break;
        }
    }
    std::shared_ptr<Task> task = m_tasks.take(taskId);
    if (!task && (task = m_handedOver.take(taskId)))
        ZxLoggerLite::writeInfo(QStringLiteral("Downloads"),
                                QStringLiteral("download %1 cancelled after its end was told: its part goes, the copy "
                                               "stays as it was")
                                    .arg(taskId));
    if (!task)
        return false;
    if (!task->ended) {
        task->source->close();
        task->output->close();
    }
    // An ended one has not been put in place by its client: its part is all that it wrote.
    QFile::remove(task->part);
    return true;
}

void Downloads::cancelAllBut(qint64 accountId, const QString &why)
{
    // Kept for as many clients as may ask; one that never does leaves its entry until it is the oldest.
    constexpr int MaxStoppedKept = 256;
    const auto others = [accountId](const QMap<QString, std::shared_ptr<Task>> &tasks) {
        QStringList ids;
        for (auto it = tasks.cbegin(); it != tasks.cend(); ++it) {
            if (accountId == 0 || (*it)->accountId != accountId)
                ids << it.key();
        }
        return ids;
    };
    // Those handed over have had their end told, and their clients ask no more.
    for (const QString &id : others(m_handedOver))
        cancel(id);
    for (const QString &id : others(m_tasks)) {
        cancel(id);
        m_stopped.insert(++m_stoppedCount, {id, why});
    }
    while (m_stopped.size() > MaxStoppedKept)
        m_stopped.erase(m_stopped.begin());
}

void Downloads::removeUnheldParts(const QString &target)
{
    // Parts that their clients have put in place, or that are gone otherwise, are no longer followed.
    for (auto it = m_handedOver.begin(); it != m_handedOver.end();)
        it = QFileInfo::exists((*it)->part) ? std::next(it) : m_handedOver.erase(it);

    const QFileInfo copy(target);
    const QRegularExpression isPart = partPattern(copy.fileName());
    const QDir folder = copy.dir();
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!isPart.match(name).hasMatch())
            continue;
        const QString path = folder.filePath(name);
        QString holder;
        for (const QMap<QString, std::shared_ptr<Task>> *tasks : {&m_tasks, &m_handedOver}) {
            for (auto it = tasks->cbegin(); it != tasks->cend() && holder.isEmpty(); ++it) {
                if (QFileInfo((*it)->part) == QFileInfo(path))
                    holder = it.key();
            }
        }
        if (holder.isEmpty()) {
            QFile::remove(path);
            continue;
        }
        const std::shared_ptr<Task> task = m_tasks.value(holder, m_handedOver.value(holder));
        // A client that was killed never asks for its task again.
        if (!clientRuns(task->clientPid))
            cancel(holder);
    }
}

int Downloads::removeLeftoverParts(const QString &root, const PartTest &isPart)
{
    int removed = 0;
    const QRegularExpression anyPart(QStringLiteral("\\A(.+)\\.[0-9]+\\.part\\z"));
    const auto removeIn = [&](const QDir &folder) {
        for (const QFileInfo &file : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
            const QRegularExpressionMatch part = anyPart.match(file.fileName());
            if (part.hasMatch() && isPart(file.filePath(), part.captured(1)) && QFile::remove(file.filePath()))
                ++removed;
        }
    };
    // <user>/<file>/<copy> and <user>/<file>/v<n>/<copy>; links are not followed.
    const QDir::Filters folders = QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks;
    for (const QFileInfo &user : QDir(root).entryInfoList(folders)) {
        for (const QFileInfo &file : QDir(user.filePath()).entryInfoList(folders)) {
            removeIn(QDir(file.filePath()));
            for (const QFileInfo &version : QDir(file.filePath()).entryInfoList(folders)) {
                if (version.fileName().startsWith(u'v'))
                    removeIn(QDir(version.filePath()));
            }
        }
    }
    return removed;
}

bool Downloads::isRunning(const QString &taskId) const
{
    const auto found = m_tasks.constFind(taskId);
    return found != m_tasks.cend() && !(*found)->ended;
}
