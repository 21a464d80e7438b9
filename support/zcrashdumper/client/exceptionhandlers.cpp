/*
 * Turns fatal signals, std::terminate and, on request, failed allocations into a call of the one
 * stored entry. Signal handlers pass on the context they were given; the others capture their own.
 * Record and pointers live on the crashing thread's stack, so they hold only until the entry
 * returns.
 */
#include "exceptionhandlers.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <new>

namespace zcrashdumper {
namespace {

std::atomic<CrashEntry> crashEntry = nullptr;
alignas(16) char handlerStack[256 * 1024];

void enter(ExceptionRecord record, void *context, CrashType type)
{
    ExceptionPointers exception{&record, static_cast<ucontext_t *>(context)};
    crashEntry.load()(&exception, type);
}

void enterSynthetic(const ExceptionRecord &record)
{
    ucontext_t context{};
    getcontext(&context);
    enter(record, &context, CrashType::Synthetic);
}

// A SIGSEGV sent with kill() has si_code 0 and gets a null address; an access to an unmapped page
// has SEGV_MAPERR, 1, and keeps si_addr.
void onHardwareFault(int signal, siginfo_t *info, void *context)
{
    // A signal that a process has sent carries no address.
    void *address = info->si_code > 0 ? info->si_addr : nullptr;
    enter({std::uint32_t(signal), 0, address, {}}, context, CrashType::HardwareFault);
}

void onFatalSignal(int signal, siginfo_t *, void *context)
{
    enter({signal == SIGABRT ? AbortCrash : IllegalInstructionCrash, 0, nullptr, {}}, context, CrashType::Synthetic);
}

void onTerminate()
{
    enterSynthetic({TerminateCrash, 0, nullptr, {}});
    std::abort();
}

void onOperatorNewFailure()
{
    enterSynthetic({OperatorNewCrash, 1, nullptr, {std::uint32_t(errno)}});
    // Returning instead would make operator new try again.
    throw std::bad_alloc();
}

void handleSignals(std::initializer_list<int> numbers, void (*handler)(int, siginfo_t *, void *))
{
    struct sigaction action = {};
    action.sa_sigaction = handler;
    // SA_ONSTACK leaves room to run after a stack overflow; SA_NODEFER lets a fault inside the
    // handler enter it again, where a blocked one would end the process.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
    for (const int number : numbers)
        sigaction(number, &action, nullptr);
}

} // namespace

void installExceptionHandlers(CrashEntry entry, bool catchNewFailures)
{
    // Stored before the handlers are set, since enter() calls it at the first crash.
    crashEntry = entry;
    const stack_t stack{handlerStack, 0, sizeof handlerStack};
    sigaltstack(&stack, nullptr);
    handleSignals({SIGSEGV, SIGBUS, SIGFPE}, onHardwareFault);
    handleSignals({SIGABRT, SIGILL}, onFatalSignal);
    if (catchNewFailures)
        std::set_new_handler(onOperatorNewFailure);
    std::set_terminate(onTerminate);
}

} // namespace zcrashdumper
