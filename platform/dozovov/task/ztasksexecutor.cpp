#include "ztasksexecutor.h"

#include <QPointer>

void ZTasksExecutor::addTask(std::function<void()> task)
{
    m_tasks.enqueue(std::move(task));
    if (!m_busy)
        scheduleNext();
}

void ZTasksExecutor::scheduleNext()
{
    m_busy = !m_tasks.isEmpty();
    if (m_busy)
        QMetaObject::invokeMethod(this, &ZTasksExecutor::runNext, Qt::QueuedConnection);
}

void ZTasksExecutor::runNext()
{
    const QPointer guard(this);
    m_tasks.dequeue()();
    if (guard)
        scheduleNext();
}
