#pragma once

#include <functional>
#include <memory>

namespace os {
class Waitable;
}

namespace zconcurrent {

using WaitCallback = std::function<void(os::Waitable *handle)>;

// One registration: once started, its callback runs for each signal. Destroying it stops it.
class IWait
{
public:
    virtual ~IWait() = default;

    virtual void start() = 0;
    // Waits for a running callback, unless it is called from that callback.
    virtual void stop() = 0;
};

class IWaitThreadPool
{
public:
    static IWaitThreadPool &instance();

    virtual ~IWaitThreadPool() = default;

    // The wait is not yet started. Null without a handle or a callback.
    virtual std::unique_ptr<IWait> createWait(os::Waitable *handle, WaitCallback callback) = 0;
};

} // namespace zconcurrent
