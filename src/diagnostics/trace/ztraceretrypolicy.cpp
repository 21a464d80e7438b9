#include "ztraceretrypolicy.h"

#include <QDeadlineTimer>

namespace {
constexpr qint64 BaseDelayMs = 5000;
constexpr qint32 MaxFailures = 13;
constexpr qint32 MaxDoublings = 20;
} // namespace

qint64 ZTraceRetryPolicy::now()
{
    return QDeadlineTimer::current().deadline();
}

bool ZTraceRetryPolicy::isBlocked(qint64 nowMs) const
{
    const qint32 failures = m_failures;
    return failures >= MaxFailures || (failures != 0 && nowMs < m_nextAttemptMs);
}

void ZTraceRetryPolicy::recordFailure(qint64 nowMs)
{
    const qint32 earlierFailures = m_failures++;
    m_nextAttemptMs = nowMs + (BaseDelayMs << qMin(earlierFailures, MaxDoublings));
}

void ZTraceRetryPolicy::reset()
{
    m_failures = 0;
    m_nextAttemptMs = 0;
}
