#include "notifier.h"

#include "os/event.h"
#include "os/registrywatcher.h"

namespace ZIC {

class NotifierImpl
{
public:
    NotifierImpl(Notifier::ChangedHandler changed, Notifier::StoppedHandler stopped)
        : onChanged(std::move(changed))
        , onStopped(std::move(stopped))
    {
    }
    virtual ~NotifierImpl() = default;

    virtual bool isValid() const { return event.isValid(); }

    os::Event event;
    const Notifier::ChangedHandler onChanged;
    const Notifier::StoppedHandler onStopped;
};

namespace {

class BroadcastNotifierImpl : public NotifierImpl
{
public:
    BroadcastNotifierImpl(const QString &keyPath, Notifier::ChangedHandler changed, Notifier::StoppedHandler stopped)
        : NotifierImpl(std::move(changed), std::move(stopped))
    {
        if (os::Registry(os::Hive::User, keyPath).createGroup())
            m_notice.emplace(os::Hive::User, keyPath, [this] { event.set(); });
    }

    bool isValid() const override { return NotifierImpl::isValid() && m_notice && m_notice->isActive(); }

private:
    std::optional<os::RegistryNotice> m_notice;
};

} // namespace

Notifier::Notifier(std::unique_ptr<NotifierImpl> impl)
    : d(std::move(impl))
{
}

Notifier::~Notifier() = default;

bool Notifier::isValid() const
{
    return d->isValid();
}

os::Waitable *Notifier::handle() const
{
    return isValid() ? &d->event : nullptr;
}

bool Notifier::onSignaled()
{
    return d->onChanged && d->onChanged();
}

void Notifier::notifyStopped(StopReason reason)
{
    if (d->onStopped)
        d->onStopped(reason);
}

BroadcastNotifier::BroadcastNotifier(const QString &keyPath, ChangedHandler onChanged, StoppedHandler onStopped)
    : Notifier(std::make_unique<BroadcastNotifierImpl>(keyPath, std::move(onChanged), std::move(onStopped)))
{
}

} // namespace ZIC
