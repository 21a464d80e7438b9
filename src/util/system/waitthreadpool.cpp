#include "waitthreadpool.h"

#include "os/event.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <thread>

namespace zconcurrent {
namespace {

struct UserCallbackWrapper
{
    os::Waitable *handle = nullptr;
    WaitCallback callback;
    std::atomic<bool> armed = false;
    // Held while the callback runs; recursive, so that the callback may stop its own wait.
    std::recursive_mutex running;

    void invoke()
    {
        const std::lock_guard guard(running);
        if (armed)
            callback(handle);
    }
};

using Wrappers = std::vector<std::shared_ptr<UserCallbackWrapper>>;

// Waiting consumes a signal, so one thread waits for each handle and passes the signal on to all its owners.
class HandleWatch : private os::Waitable
{
public:
    explicit HandleWatch(os::Waitable *handle)
        : m_handle(handle)
        , m_descriptor(handle->descriptor())
    {
    }

    void add(const std::shared_ptr<UserCallbackWrapper> &owner)
    {
        const std::lock_guard guard(m_mutex);
        m_owners.push_back(owner);
    }

    // Returns whether that was the last owner, which ends the watch.
    bool remove(const std::shared_ptr<UserCallbackWrapper> &owner)
    {
        const std::lock_guard guard(m_mutex);
        m_owners.erase(std::remove(m_owners.begin(), m_owners.end(), owner), m_owners.end());
        if (m_owners.empty())
            m_ended.set();
        return m_owners.empty();
    }

    void run()
    {
        constexpr int Ended = 0;
        while (os::waitForAny({&m_ended, this}) != Ended) {
            for (const auto &owner : std::exchange(m_due, {}))
                owner->invoke();
        }
    }

private:
    // The handle is touched only while it has an owner, because the last one may destroy it on leaving.
    bool tryAcquire() override
    {
        const std::lock_guard guard(m_mutex);
        if (m_owners.empty() || !m_handle->tryAcquire())
            return false;
        m_due = m_owners;
        return true;
    }

    int descriptor() const override { return m_descriptor; }

    os::Waitable *const m_handle;
    const int m_descriptor;
    os::Event m_ended{os::Event::Reset::Manual};
    std::mutex m_mutex;
    Wrappers m_owners;
    Wrappers m_due;
};

class WaitThreadPool : public IWaitThreadPool
{
public:
    std::unique_ptr<IWait> createWait(os::Waitable *handle, WaitCallback callback) override;

    void add(const std::shared_ptr<UserCallbackWrapper> &owner)
    {
        const std::lock_guard guard(m_mutex);
        std::shared_ptr<HandleWatch> &watch = m_watches[owner->handle];
        const bool isNew = !watch;
        if (isNew)
            watch = std::make_shared<HandleWatch>(owner->handle);
        watch->add(owner);
        if (isNew)
            std::thread(&HandleWatch::run, watch).detach();
    }

    void remove(const std::shared_ptr<UserCallbackWrapper> &owner)
    {
        const std::lock_guard guard(m_mutex);
        const auto watch = m_watches.find(owner->handle);
        if (watch != m_watches.end() && watch->second->remove(owner))
            m_watches.erase(watch);
    }

private:
    std::mutex m_mutex;
    std::map<os::Waitable *, std::shared_ptr<HandleWatch>> m_watches;
};

class Wait final : public IWait
{
public:
    Wait(WaitThreadPool &pool, os::Waitable *handle, WaitCallback callback)
        : m_pool(pool)
    {
        m_wrapper->handle = handle;
        m_wrapper->callback = std::move(callback);
    }

    ~Wait() override { stop(); }

    void start() override
    {
        if (!m_wrapper->armed.exchange(true))
            m_pool.add(m_wrapper);
    }

    void stop() override
    {
        if (m_wrapper->armed.exchange(false))
            m_pool.remove(m_wrapper);
        const std::lock_guard callbackFinished(m_wrapper->running);
    }

private:
    WaitThreadPool &m_pool;
    const std::shared_ptr<UserCallbackWrapper> m_wrapper = std::make_shared<UserCallbackWrapper>();
};

std::unique_ptr<IWait> WaitThreadPool::createWait(os::Waitable *handle, WaitCallback callback)
{
    return handle && callback ? std::make_unique<Wait>(*this, handle, std::move(callback)) : nullptr;
}

} // namespace

IWaitThreadPool &IWaitThreadPool::instance()
{
    // Never destroyed, because the wait centre stops its waits at exit.
    static auto *const pool = new WaitThreadPool;
    return *pool;
}

} // namespace zconcurrent
