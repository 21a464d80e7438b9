#pragma once

#include <QtGlobal>

namespace zrt::sandbox {

// What the sandbox last kept this process from doing. It holds no pointers, so a crash handler may read it.
struct InterceptInfo
{
    char operation[128];
    char target[1024];
    // os::tickCount() at that moment; 0 when nothing has been intercepted.
    qint64 tick;
};

const InterceptInfo &latestInterceptInfo();
// For the sandbox library.
void noteIntercept(const char *operation, const char *target);

} // namespace zrt::sandbox
