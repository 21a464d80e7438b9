#include "zdrovtaskscheduler.h"

#include <QTimerEvent>

void ZDrovTaskScheduler::schedule(const QString &key, int intervalMs, std::function<void()> function,
                                  RepostPolicy policy)
{
    if (const auto pending = m_tasks.find(key); pending != m_tasks.end()) {
        if (intervalMs > 0 && pending->timerId != 0 && pending->repostPolicy == RestartTimer)
            armTimer(*pending);
        return;
    }
    if (!function)
        return;

    Task &task = *m_tasks.insert(key, {std::move(function), intervalMs, policy});
    if (intervalMs > 0)
        armTimer(task);
    else if (!QMetaObject::invokeMethod(
                 this, [this, key] { run(key); }, Qt::QueuedConnection))
        m_tasks.remove(key);
}

void ZDrovTaskScheduler::armTimer(Task &task)
{
    if (task.timerId != 0)
        killTimer(task.timerId);
    // A very coarse timer keeps whole seconds only, and would run a task of 100 ms at once or a second late.
    task.timerId = startTimer(task.intervalMs, Qt::CoarseTimer);
}

void ZDrovTaskScheduler::timerEvent(QTimerEvent *event)
{
    QObject::timerEvent(event);
    const auto due = std::find_if(m_tasks.cbegin(), m_tasks.cend(),
                                  [event](const Task &task) { return task.timerId == event->timerId(); });
    if (due != m_tasks.cend())
        run(QString(due.key()));
}

// The function may destroy the scheduler, so it comes last.
void ZDrovTaskScheduler::run(const QString &key)
{
    const Task task = m_tasks.take(key);
    if (task.timerId != 0)
        killTimer(task.timerId);
    task.function();
}
