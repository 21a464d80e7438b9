#pragma once

#include <vector>

namespace os {

constexpr int Forever = -1;

// Something that can be waited for: an event, a mutex or the end of a process.
class Waitable
{
public:
    virtual ~Waitable() = default;

    // Whether the object is signalled now. Success consumes an auto-reset event and takes a mutex.
    virtual bool tryAcquire() = 0;
    // Readable when tryAcquire() is worth calling; -1 for an object that has to be asked at intervals.
    virtual int descriptor() const = 0;

    // False when the time ran out.
    bool wait(int timeoutMs = Forever);

    static constexpr int PollIntervalMs = 5;
};

constexpr int WaitTimedOut = -1;

// Acquires the first of the objects that is signalled and returns its index.
int waitForAny(const std::vector<Waitable *> &objects, int timeoutMs = Forever);

} // namespace os
