#pragma once

#include <QObject>
#include <QThreadPool>

namespace dozovov {

class ZAsyncTask;

// Runs tasks side by side on a pool of its own. Destroying the scheduler drops the tasks that have not started, waits
// for the others and completes none of them.
class ZAsyncScheduler : public QObject
{
    Q_OBJECT

public:
    explicit ZAsyncScheduler(QObject *parent = nullptr);
    ~ZAsyncScheduler() override;

    // Takes ownership. Call it on the scheduler's thread.
    void schedule(ZAsyncTask *task);

private:
    QThreadPool m_pool;
};

} // namespace dozovov
