/*
 * Wraps a named event so that one process can wake another through a Qt signal. Both sides build
 * the event's name from the same key, and monitoring can be stopped and started again.
 */
#include "zdrovstartupsignal.h"

#include "os/event.h"
#include "util/system/waitcenter.h"

namespace {

std::unique_ptr<os::Event> openEvent(const QString &key)
{
    return std::make_unique<os::Event>(key + "_zdsssig_{b50a8c1e239d}", os::Event::Reset::Auto);
}

} // namespace

ZDrovStartupSignal::ZDrovStartupSignal(const QString &key)
    : m_name(key)
    , m_waitCenter(zconcurrent::WaitCenter::instance())
{
}

ZDrovStartupSignal::~ZDrovStartupSignal()
{
    stopMonitor();
}

void ZDrovStartupSignal::raise(const QString &key)
{
    // An event that could not be opened is passed over without a report.
    if (const auto event = openEvent(key); event->isValid())
        event->set();
}

bool ZDrovStartupSignal::startMonitor()
{
    if (m_monitoring)
        return false;
    m_eventHandle = openEvent(m_name);
    m_monitoring =
        m_eventHandle->isValid() && m_waitCenter->registerWait(this, m_eventHandle.get(), [this](os::Waitable *) {
            // Queued, so triggered() is emitted from this object's event loop and not inside the
            // wait callback.
            QMetaObject::invokeMethod(this, &ZDrovStartupSignal::triggered, Qt::QueuedConnection);
        });
    return m_monitoring;
}

bool ZDrovStartupSignal::stopMonitor()
{
    if (!m_monitoring)
        return false;
    // The wait uses the event, so it is unregistered while the handle still exists.
    m_waitCenter->unregisterWait(this, m_eventHandle.get());
    m_monitoring = false;
    return true;
}
