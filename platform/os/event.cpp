/*
 * Keeps an event's state as unread data in a descriptor: setting it writes, resetting it reads the
 * data away, and waiters poll or read.
 */
#include "event.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace os {
namespace {

// An event is set while its descriptor, an eventfd or a named pipe, has something to read.
bool isReadable(int descriptor)
{
    pollfd entry = {descriptor, POLLIN, 0};
    return retryOnInterrupt([&] { return ::poll(&entry, 1, 0); }) > 0;
}

bool drain(int descriptor)
{
    char bytes[4096];
    return ::read(descriptor, bytes, sizeof bytes) > 0;
}

} // namespace

Event::Event(Reset reset)
    : m_reset(reset)
    , m_unnamed(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
}

Event::Event(const QString &name, Reset reset, OpenMode mode)
    : m_reset(reset)
{
    open(Kind::Event, name, mode, [](int pipe) {
        drain(pipe);
        return true;
    });
}

bool Event::exists(const QString &name)
{
    return Event(name, Reset::Manual, OpenMode::OpenExisting).isValid();
}

void Event::set()
{
    // Writing only when nothing is unread keeps repeated sets from piling up data.
    if (!isReadable(descriptor()))
        ::eventfd_write(descriptor(), 1);
}

void Event::reset()
{
    drain(descriptor());
}

bool Event::tryAcquire()
{
    // For auto-reset the read is both test and reset, so of several callers the one whose read
    // gets the data acquires the event.
    return m_reset == Reset::Auto ? drain(descriptor()) : isReadable(descriptor());
}

int Event::descriptor() const
{
    return m_unnamed ? m_unnamed.get() : file();
}

} // namespace os
