#include "namedmutex.h"

#include "os/busypointer.h"

#include <unistd.h>

namespace os {
namespace {

// Where the count of holdings stands in the mutex's file, whose bytes are otherwise only locked.
constexpr off_t HoldingOffset = 0;

quint64 holdingIn(int file)
{
    quint64 holding = 0;
    return retryOnInterrupt([&] { return ::pread(file, &holding, sizeof holding, HoldingOffset); })
                   == ssize_t(sizeof holding)
               ? holding
               : 0;
}

} // namespace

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
    if (!isValid())
        return false;
    if (acquire(false))
        return true;
    const BusyPointer busy;
    return acquire(true);
}

bool NamedMutex::tryLock(int timeoutMs)
{
    if (!isValid())
        return false;
    if (acquire(false))
        return true;
    if (timeoutMs == 0)
        return false;
    const BusyPointer busy;
    return wait(timeoutMs);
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

quint64 NamedMutex::holding() const
{
    return isValid() ? holdingIn(file()) : 0;
}

bool NamedMutex::acquire(bool block)
{
    if (m_depth == 0) {
        if (!takeOwnership(block))
            return false;
        // Only the owner writes it. Where it cannot be written, as on a full disk, this owner looks like the one
        // before it.
        const quint64 next = holdingIn(file()) + 1;
        retryOnInterrupt([&] { return ::pwrite(file(), &next, sizeof next, HoldingOffset); });
    }
    ++m_depth;
    return true;
}

} // namespace os
