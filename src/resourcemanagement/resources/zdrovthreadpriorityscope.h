#pragma once

#include "os/backgroundio.h"

/// Lets the calling thread's disk access give way to all other, for the rest of the scope.
class ZDrovThreadPriorityScope
{
    Q_DISABLE_COPY_MOVE(ZDrovThreadPriorityScope)

public:
    ZDrovThreadPriorityScope() { os::setThreadIoPriority(os::BackgroundIoPriority); }
    ~ZDrovThreadPriorityScope() { os::setThreadIoPriority(m_previous); }

private:
    const int m_previous = os::threadIoPriority();
};
