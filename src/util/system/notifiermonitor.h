#pragma once

#include "util/system/notifier.h"

#include <mutex>
#include <vector>

namespace zconcurrent {
class IWaitCenter;
}

namespace ZIC {

// Runs the notifiers of one client and ends them together.
class NotifierMonitor
{
public:
    enum class AddResult { Accepted = 0, Stopped = 2, Full = 3 };
    static constexpr size_t MaxNotifiers = 63;

    NotifierMonitor();
    ~NotifierMonitor();

    // A notifier that cannot be waited for is accepted, and told so through its stop handler.
    AddResult add(const std::shared_ptr<Notifier> &notifier);
    // Final. Waits for handlers that are running on other threads.
    void stop();

private:
    void onSignaled(const std::shared_ptr<Notifier> &notifier);
    bool take(const std::shared_ptr<Notifier> &notifier);

    const std::shared_ptr<zconcurrent::IWaitCenter> m_waitCenter;
    std::mutex m_mutex;
    bool m_stopped = false;
    std::vector<std::shared_ptr<Notifier>> m_notifiers;
};

} // namespace ZIC
