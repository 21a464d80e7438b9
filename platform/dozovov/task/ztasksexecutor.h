#pragma once

#include <QObject>
#include <QQueue>

#include <functional>

// Runs tasks from the event loop of its own thread, one per turn and in order. A task that opens a modal loop holds
// up the others until it returns.
class ZTasksExecutor : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    void addTask(std::function<void()> task);

private:
    void scheduleNext();
    void runNext();

    QQueue<std::function<void()>> m_tasks;
    bool m_busy = false;
};
