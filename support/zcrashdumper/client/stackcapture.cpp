#include "stackcapture.h"

#include "os/descriptor.h"

#include <csignal>

#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <unwind.h>

namespace zcrashdumper {
namespace {

constexpr unsigned WalkTimeoutSeconds = 5;

_Unwind_Reason_Code addFrame(_Unwind_Context *frame, void *data)
{
    const auto &exception = *static_cast<ExceptionPointers *>(data);
    CapturedStack &stack = *exception.stack;
    int interrupted = 0;
    const std::uintptr_t address = _Unwind_GetIPInfo(frame, &interrupted);
    // What came before the interrupted instruction is the crash handling itself.
    if (interrupted && address == std::uintptr_t(exception.context->uc_mcontext.gregs[REG_RIP]))
        stack.count = 0;
    if (address != 0 || interrupted)
        stack.frames[stack.count++] = interrupted ? address : address - 1;
    return stack.count < stack.frames.size() ? _URC_NO_REASON : _URC_END_OF_STACK;
}

[[noreturn]] void walkAndExit(ExceptionPointers *exception)
{
    prctl(PR_SET_DUMPABLE, 0);
    for (const int number : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGALRM})
        std::signal(number, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    alarm(WalkTimeoutSeconds);
    _Unwind_Backtrace(addFrame, exception);
    _exit(0);
}

} // namespace

// The unwinder may fault on a damaged stack or wait for a lock, so it runs in a copy of the process. The frames that it
// has found by then remain in the memory that the two share.
void captureStack(ExceptionPointers *exception)
{
    void *shared = mmap(nullptr, sizeof(CapturedStack), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED)
        return;
    exception->stack = static_cast<CapturedStack *>(shared);
    const pid_t copy = _Fork();
    if (copy == 0)
        walkAndExit(exception);
    if (copy > 0)
        os::retryOnInterrupt([copy] { return waitpid(copy, nullptr, 0); });
}

} // namespace zcrashdumper
