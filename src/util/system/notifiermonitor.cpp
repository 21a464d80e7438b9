#include "notifiermonitor.h"

#include "util/system/waitcenter.h"

#include <algorithm>

namespace ZIC {

NotifierMonitor::NotifierMonitor()
    : m_waitCenter(zconcurrent::WaitCenter::instance())
{
}

NotifierMonitor::~NotifierMonitor()
{
    stop();
}

NotifierMonitor::AddResult NotifierMonitor::add(const std::shared_ptr<Notifier> &notifier)
{
    // Registering under the lock keeps a stop() on another thread from missing the new wait.
    std::unique_lock guard(m_mutex);
    if (m_stopped)
        return AddResult::Stopped;
    if (m_notifiers.size() >= MaxNotifiers)
        return AddResult::Full;
    if (m_waitCenter->registerWait(notifier.get(), notifier->handle(),
                                   [this, notifier](os::Waitable *) { onSignaled(notifier); })) {
        m_notifiers.push_back(notifier);
    } else {
        guard.unlock();
        notifier->notifyStopped(StopReason::RegistrationFailed);
    }
    return AddResult::Accepted;
}

void NotifierMonitor::stop()
{
    std::unique_lock guard(m_mutex);
    m_stopped = true;
    const auto notifiers = std::exchange(m_notifiers, {});
    guard.unlock();

    for (const auto &notifier : notifiers) {
        m_waitCenter->unregisterWait(notifier.get(), notifier->handle());
        notifier->notifyStopped(StopReason::MonitorStopped);
    }
}

void NotifierMonitor::onSignaled(const std::shared_ptr<Notifier> &notifier)
{
    if (notifier->onSignaled())
        return;
    // Once the notifier has left the list, stop() does not wait for this call and the monitor may be gone.
    const auto waitCenter = m_waitCenter;
    if (take(notifier))
        waitCenter->unregisterWait(notifier.get(), notifier->handle());
}

bool NotifierMonitor::take(const std::shared_ptr<Notifier> &notifier)
{
    const std::lock_guard guard(m_mutex);
    const auto entry = std::find(m_notifiers.begin(), m_notifiers.end(), notifier);
    if (entry == m_notifiers.end())
        return false;
    m_notifiers.erase(entry);
    return true;
}

} // namespace ZIC
