#include "downloads.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

struct Downloads::Task
{
    qint64 accountId = 0;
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
{
    m_steps.setInterval(0);
    connect(&m_steps, &QTimer::timeout, this, &Downloads::step);
}

Downloads::~Downloads()
{
    for (const QString &id : m_tasks.keys())
        cancel(id);
}

QString Downloads::start(qint64 accountId, const QString &source, const QString &target, qint64 size)
{
    auto task = std::make_shared<Task>();
    task->accountId = accountId;
    task->target = target;
    const QString id = QString::number(++m_lastId);
    // Its own part: another download of the same copy, or the cancel of one, leaves it alone.
    task->part = QStringLiteral("%1.%2.part").arg(target, id);
    task->size = size;
    task->startedMs = QDateTime::currentMSecsSinceEpoch();
    task->source = std::make_unique<QFile>(source);
    task->output = std::make_unique<QFile>(task->part);
    m_tasks.insert(id, task);
    if (!QDir().mkpath(QFileInfo(target).path()) || !task->source->open(QIODevice::ReadOnly)
        || !task->output->open(QIODevice::WriteOnly | QIODevice::Truncate))
        finish(*task, false, QStringLiteral("%1 cannot be written").arg(QFileInfo(target).fileName()));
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
        if (task->source->error() != QFileDevice::NoError
            || (!chunk.isEmpty() && task->output->write(chunk) != chunk.size())) {
            finish(*task, false, QStringLiteral("%1 cannot be written").arg(QFileInfo(task->target).fileName()));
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
    if (ok && (!task.output->flush() || task.copied != task.size)) {
        ok = false;
    }
    task.output->close();
    if (!ok)
        fail(task, error);
}

void Downloads::fail(Task &task, const QString &error)
{
    QFile::remove(task.part);
    task.failed = true;
    task.error =
        error.isEmpty() ? QStringLiteral("%1 cannot be written").arg(QFileInfo(task.target).fileName()) : error;
}

bool Downloads::putInPlace(Task &task)
{
    // The copy is whole or absent: a part never takes its name unless it is complete.
    QFile::remove(task.target);
    if (!QFile::rename(task.part, task.target)) {
        fail(task, {});
        return false;
    }
    emit completed(task.target);
    return true;
}

std::optional<Downloads::Progress> Downloads::take(const QString &taskId)
{
    const auto found = m_tasks.constFind(taskId);
    if (found == m_tasks.cend())
        return std::nullopt;
    Task &task = **found;
    // The copy takes the place of what the cache held only now that its end is told to whoever asked for it: a
    // download that was cancelled before, even one that its client gave up on while this service was held up, never
    // touches the copy.
    if (task.ended && !task.failed)
        putInPlace(task);
    Progress progress;
    const qint64 elapsedMs = qMax<qint64>(1, QDateTime::currentMSecsSinceEpoch() - task.startedMs);
    progress.bytesPerSecond = task.copied * 1000 / elapsedMs;
    progress.failed = task.failed;
    progress.error = task.error;
    if (task.ended) {
        progress.percent = -1;
        m_tasks.remove(taskId);
    } else {
        progress.percent = task.size > 0 ? int(task.copied * 100 / task.size) : 0;
    }
    return progress;
}

bool Downloads::cancel(const QString &taskId)
{
    const std::shared_ptr<Task> task = m_tasks.take(taskId);
    if (!task)
        return false;
    if (!task->ended) {
        task->source->close();
        task->output->close();
    }
    // An ended one has not been told: its part is all that it wrote.
    QFile::remove(task->part);
    return true;
}

void Downloads::cancelAllBut(qint64 accountId)
{
    for (const QString &id : m_tasks.keys()) {
        if (accountId == 0 || m_tasks.value(id)->accountId != accountId)
            cancel(id);
    }
}

bool Downloads::isRunning(const QString &taskId) const
{
    const auto found = m_tasks.constFind(taskId);
    return found != m_tasks.cend() && !(*found)->ended;
}
