#pragma once

#include "zbase/zsapartment.h"

#include <atomic>
#include <functional>
#include <memory>

// The handle of a delayed task. Dropping the handle does not cancel the task. It may be asked and
// cancelled from any thread.
class zs_raw_future
{
public:
    static std::shared_ptr<zs_raw_future> post_delayed(std::function<void()> task, const zs_apartment &apartment,
                                                       qint64 delayMs);

    // Whether the task has started or was cancelled.
    bool is_completed() const { return m_completed; }
    // True when this call kept the task from running.
    bool cancel() { return complete(); }

private:
    bool complete() { return !m_completed.exchange(true); }

    std::atomic_bool m_completed{false};
};

using zs_future_ptr = std::shared_ptr<zs_raw_future>;
