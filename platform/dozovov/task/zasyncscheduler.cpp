#include "zasyncscheduler.h"

#include "zasynctask.h"

namespace dozovov {

// Tasks mostly wait, for a disk or another process, so a machine with few cores needs several threads as well.
constexpr int MinThreadCount = 4;

ZAsyncScheduler::ZAsyncScheduler(QObject *parent)
    : QObject(parent)
{
    m_pool.setMaxThreadCount(qMax(MinThreadCount, QThread::idealThreadCount()));
}

ZAsyncScheduler::~ZAsyncScheduler()
{
    m_pool.clear();
    m_pool.waitForDone();
}

void ZAsyncScheduler::schedule(ZAsyncTask *task)
{
    task->setParent(this);
    m_pool.start([this, task] {
        task->runTask();
        QMetaObject::invokeMethod(
            this,
            [task] {
                task->onRunComplete();
                delete task;
            },
            Qt::QueuedConnection);
    });
}

} // namespace dozovov
