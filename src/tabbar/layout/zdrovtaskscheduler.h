#pragma once

#include <QHash>
#include <QObject>

#include <functional>

/// Runs deferred work on its thread, with at most one pending task per key: however often a key is posted, the first
/// function runs once. While it runs the key is free again. Pending tasks die with the scheduler.
class ZDrovTaskScheduler : public QObject
{
    Q_OBJECT

public:
    /// What posting a pending key again does to its timer.
    enum RepostPolicy { KeepDeadline = 0, RestartTimer = 1 };

    using QObject::QObject;

    /// Without a positive interval the task runs from the event queue.
    void schedule(const QString &key, int intervalMs, std::function<void()> function, RepostPolicy policy);

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    struct Task
    {
        std::function<void()> function;
        int intervalMs = 0;
        RepostPolicy repostPolicy = KeepDeadline;
        /// 0 for a queued task.
        int timerId = 0;
    };

    void armTimer(Task &task);
    void run(const QString &key);

    QHash<QString, Task> m_tasks;
};
