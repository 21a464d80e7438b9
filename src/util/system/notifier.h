#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace os {
class Waitable;
}

namespace ZIC {

class NotifierImpl;

// A change watch lasts without being renewed, even through the key's removal, so no notifier stops for want of one.
enum class StopReason { MonitorStopped = 2, RegistrationFailed = 5 };

// Something to be told about, through a NotifierMonitor.
class Notifier
{
public:
    // Runs on a worker thread and returns whether it wants to hear of further changes.
    using ChangedHandler = std::function<bool()>;
    using StoppedHandler = std::function<void(StopReason reason)>;

    virtual ~Notifier();

    bool isValid() const;
    // Null when the notifier is not valid.
    os::Waitable *handle() const;

protected:
    explicit Notifier(std::unique_ptr<NotifierImpl> impl);

private:
    friend class NotifierMonitor;

    bool onSignaled();
    void notifyStopped(StopReason reason);

    const std::unique_ptr<NotifierImpl> d;
};

// Tells of changes in a key of the user's registry or below it. The key is created if need be.
class BroadcastNotifier : public Notifier
{
public:
    BroadcastNotifier(const QString &keyPath, ChangedHandler onChanged, StoppedHandler onStopped = {});
};

} // namespace ZIC
