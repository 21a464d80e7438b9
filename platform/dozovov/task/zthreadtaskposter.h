#pragma once

#include "zthreadtaskcanceller.h"

#include <QObject>

#include <functional>

// Where a task was posted, for the log line about a slow one. Pass the function's name; the rest fills itself in.
struct ZThreadTaskLocation
{
    ZThreadTaskLocation(const char *function, const char *file = __builtin_FILE(), int line = __builtin_LINE())
        : function(function)
        , file(file)
        , line(line)
    {
    }

    const char *function;
    const char *file;
    int line;
};

// Runs tasks one after the other on a worker thread of its own, in the order in which they fall due. Destroying the
// poster drops the waiting tasks, raises the stop flag of the running one and waits for it.
class ZThreadTaskPoster : public QObject
{
    Q_OBJECT

public:
    using Task = std::function<void(const std::atomic_bool &stop)>;

    explicit ZThreadTaskPoster(QObject *parent = nullptr);
    ~ZThreadTaskPoster() override;

    // The poster keeps no reference to the canceller: releasing the last one ends a task marked to cancel then.
    ZThreadTaskCancellerPtr postTask(Task task, const ZThreadTaskLocation &location);
    ZThreadTaskCancellerPtr postDelayTask(Task task, qint64 delayMs, const ZThreadTaskLocation &location);
    static ZThreadTaskCancellerPtr postMainThreadDelayTask(Task task, int delayMs, const ZThreadTaskLocation &location);

private:
    class Worker;
    const std::unique_ptr<Worker> m_worker;
};
