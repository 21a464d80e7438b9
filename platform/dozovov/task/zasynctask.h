#pragma once

#include <QObject>

namespace dozovov {

// One piece of background work for ZAsyncScheduler.
class ZAsyncTask : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

protected:
    // The work, on a thread of the scheduler.
    virtual void runTask() = 0;
    // Follows on the scheduler's own thread, just before the task is deleted: the place to emit the result.
    virtual void onRunComplete() {}

    friend class ZAsyncScheduler;
};

} // namespace dozovov
