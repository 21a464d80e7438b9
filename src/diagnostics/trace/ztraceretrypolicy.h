#pragma once

#include <QtGlobal>

#include <atomic>

// Spaces out the attempts to load the tracing library: 5 s after the first failure, doubling with each further one,
// until it gives up. Times are milliseconds of the monotonic clock.
class ZTraceRetryPolicy
{
public:
    static qint64 now();

    bool isBlocked(qint64 nowMs = now()) const;
    void recordFailure(qint64 nowMs = now());
    void reset();

private:
    std::atomic<qint64> m_nextAttemptMs{0};
    std::atomic<qint32> m_failures{0};
};
