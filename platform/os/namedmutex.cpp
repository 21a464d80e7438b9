#include "namedmutex.h"

namespace os {

NamedMutex::NamedMutex(const QString &name, OpenMode mode)
{
    open(Kind::Mutex, name, mode);
}

bool NamedMutex::exists(const QString &name)
{
    return NamedMutex(name, OpenMode::OpenExisting).isValid();
}

bool NamedMutex::lock()
{
    return acquire(true);
}

bool NamedMutex::tryLock(int timeoutMs)
{
    return isValid() && wait(timeoutMs);
}

void NamedMutex::unlock()
{
    if (m_depth > 0 && --m_depth == 0)
        dropOwnership();
}

bool NamedMutex::tryAcquire()
{
    return acquire(false);
}

bool NamedMutex::acquire(bool block)
{
    if (m_depth == 0 && !takeOwnership(block))
        return false;
    ++m_depth;
    return true;
}

} // namespace os
