#pragma once

#include "util/system/waitthreadpool.h"

#include <map>
#include <mutex>

namespace zconcurrent {

// Calls back on a worker thread each time an event, a mutex or a process is signalled. A handle may have several
// owners, and each signal reaches all of them. The owner only tells registrations apart.
class IWaitCenter
{
public:
    virtual ~IWaitCenter() = default;

    // False when this owner has registered the handle already. The handle must outlive the registration.
    virtual bool registerWait(const void *owner, os::Waitable *handle, WaitCallback callback) = 0;
    // Returns once a running callback has finished, unless it is called from that callback.
    virtual void unregisterWait(const void *owner, os::Waitable *handle) = 0;
    virtual bool isEmpty() const = 0;
};

class WaitCenter : public IWaitCenter
{
public:
    static std::shared_ptr<WaitCenter> instance();

    ~WaitCenter() override;

    bool registerWait(const void *owner, os::Waitable *handle, WaitCallback callback) override;
    void unregisterWait(const void *owner, os::Waitable *handle) override;
    bool isEmpty() const override;

private:
    using Waits = std::map<std::pair<const void *, os::Waitable *>, std::unique_ptr<IWait>>;

    mutable std::mutex m_mutex;
    Waits m_waits;
};

} // namespace zconcurrent
