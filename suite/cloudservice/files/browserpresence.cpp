#include "browserpresence.h"

#include "os/opener.h"

#include <QThreadPool>

BrowserPresence &BrowserPresence::instance()
{
    // Never destroyed: a question may still be on its way as the service ends.
    static auto *const presence = new BrowserPresence;
    return *presence;
}

void BrowserPresence::startAsking()
{
    const std::lock_guard guard(m_mutex);
    askLocked();
}

bool BrowserPresence::canOpenWebAddresses()
{
    std::unique_lock guard(m_mutex);
    askLocked();
    m_answered.wait(guard, [this] { return m_answer.has_value(); });
    return *m_answer;
}

void BrowserPresence::askLocked()
{
    if (m_asking)
        return;
    m_asking = true;
    // The global pool waits for its tasks as the application ends.
    QThreadPool::globalInstance()->start([this] {
        const bool answer = os::canOpenWebAddresses();
        const std::lock_guard guard(m_mutex);
        m_answer = answer;
        m_asking = false;
        m_answered.notify_all();
    });
}
