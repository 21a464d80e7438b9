#include "waitcenter.h"

namespace zconcurrent {

// Destroying a wait blocks on its callback, which may itself call the centre. Each function therefore declares the
// waits that it drops before its lock, so that they go after the lock has been released.

std::shared_ptr<WaitCenter> WaitCenter::instance()
{
    static const auto center = std::make_shared<WaitCenter>();
    return center;
}

WaitCenter::~WaitCenter()
{
    Waits dropped;
    const std::lock_guard guard(m_mutex);
    dropped.swap(m_waits);
}

bool WaitCenter::registerWait(const void *owner, os::Waitable *handle, WaitCallback callback)
{
    std::unique_ptr<IWait> wait = IWaitThreadPool::instance().createWait(handle, std::move(callback));
    if (!wait)
        return false;
    const std::lock_guard guard(m_mutex);
    const auto [entry, added] = m_waits.try_emplace({owner, handle}, std::move(wait));
    if (added)
        entry->second->start();
    return added;
}

void WaitCenter::unregisterWait(const void *owner, os::Waitable *handle)
{
    Waits::node_type dropped;
    const std::lock_guard guard(m_mutex);
    dropped = m_waits.extract({owner, handle});
}

bool WaitCenter::isEmpty() const
{
    const std::lock_guard guard(m_mutex);
    return m_waits.empty();
}

} // namespace zconcurrent
