#pragma once

#include <QtGlobal>

#include <atomic>
#include <memory>

// The handle of a posted task. Cancelling drops a task that has not started, raises the stop flag of one that is
// running, and never waits.
class ZThreadTaskCanceller
{
    Q_DISABLE_COPY_MOVE(ZThreadTaskCanceller)

public:
    explicit ZThreadTaskCanceller(std::shared_ptr<std::atomic_bool> stop)
        : m_stop(std::move(stop))
    {
    }

    ~ZThreadTaskCanceller()
    {
        if (m_cancelWhenDestroy)
            cancel();
    }

    void cancel() { *m_stop = true; }
    void setCancelWhenDestroy() { m_cancelWhenDestroy = true; }

private:
    const std::shared_ptr<std::atomic_bool> m_stop;
    bool m_cancelWhenDestroy = false;
};

using ZThreadTaskCancellerPtr = std::shared_ptr<ZThreadTaskCanceller>;
