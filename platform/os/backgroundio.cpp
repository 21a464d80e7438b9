#include "backgroundio.h"

#include <linux/ioprio.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace os {
namespace {

constexpr int CallingThread = 0;

} // namespace

const int BackgroundIoPriority = IOPRIO_PRIO_VALUE(IOPRIO_CLASS_IDLE, 0);

int threadIoPriority()
{
    const int priority = int(::syscall(SYS_ioprio_get, IOPRIO_WHO_PROCESS, CallingThread));
    // Some kernels report a level with the default class, and then refuse to set that.
    return priority < 0 || IOPRIO_PRIO_CLASS(priority) == IOPRIO_CLASS_NONE ? 0 : priority;
}

void setThreadIoPriority(int priority)
{
    ::syscall(SYS_ioprio_set, IOPRIO_WHO_PROCESS, CallingThread, priority);
}

} // namespace os
