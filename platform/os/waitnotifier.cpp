#include "waitnotifier.h"

#include "os/waitable.h"

#include <QSocketNotifier>
#include <QTimer>

namespace os {

WaitNotifier::WaitNotifier(std::shared_ptr<Waitable> object, QObject *parent)
    : QObject(parent)
    , m_object(std::move(object))
{
    if (m_object && m_object->descriptor() >= 0) {
        m_readable = new QSocketNotifier(m_object->descriptor(), QSocketNotifier::Read, this);
        connect(m_readable, &QSocketNotifier::activated, this, &WaitNotifier::check);
    } else if (m_object) {
        m_timer = new QTimer(this);
        connect(m_timer, &QTimer::timeout, this, &WaitNotifier::check);
    }
    setEnabled(true);
}

WaitNotifier::~WaitNotifier()
{
    // The descriptor closes with m_object, before the children are deleted.
    setEnabled(false);
}

void WaitNotifier::setEnabled(bool enabled)
{
    m_enabled = enabled;
    if (m_readable)
        m_readable->setEnabled(enabled);
    else if (m_timer && enabled)
        m_timer->start(Waitable::PollIntervalMs);
    else if (m_timer)
        m_timer->stop();
}

void WaitNotifier::check()
{
    if (m_object->tryAcquire())
        emit activated();
}

} // namespace os
