#include "crashhandlers.h"

#include "diagnostics/crash/crashflags.h"
#include "diagnostics/crash/crashreporterlaunch.h"
#include "diagnostics/crash/izcrashnotify.h"
#include "diagnostics/crash/zerrorreporter.h"
#include "os/process.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <exception>
#include <new>

#include <unistd.h>

using namespace zcrashdumper;

namespace {

constexpr char ModuleName[] = "drovane";
constexpr int CrashExitCode = 1;
constexpr unsigned NotifyTimeoutSeconds = 5;

std::atomic_int crashCount = 0;
std::atomic<IZCrashNotify *> crashReceiver = nullptr;
std::atomic_bool restartAfterCrash = true;
bool capturesLastError = false;

// Only the first crash is reported, so there is one of each.
ExceptionRecord exceptionRecord;
ucontext_t syntheticContext;
ExceptionPointers exceptionPointers;

// The main thread's handlers run here, so that an overflow of its stack is reported too.
alignas(16) char handlerStack[256 * 1024];

// The receiver is not async-signal-safe: it may wait for a lock that the crashed code holds.
void notifyReceiver()
{
    IZCrashNotify *receiver = crashReceiver;
    if (!receiver)
        return;
    std::signal(SIGALRM, [](int) { _exit(CrashExitCode); });
    sigset_t alarmOnly;
    sigemptyset(&alarmOnly);
    sigaddset(&alarmOnly, SIGALRM);
    pthread_sigmask(SIG_UNBLOCK, &alarmOnly, nullptr);
    alarm(NotifyTimeoutSeconds);
    receiver->CrashNotify();
    alarm(0);
}

// Without a context, that of the calling thread is taken.
ExceptionPointers *enterCrash(const ExceptionRecord &record, void *context = nullptr)
{
    if (crashCount++ != 0)
        _exit(CrashExitCode);
    if (!context) {
        getcontext(&syntheticContext);
        context = &syntheticContext;
    }
    exceptionRecord = record;
    exceptionPointers = {&exceptionRecord, static_cast<ucontext_t *>(context)};
    return &exceptionPointers;
}

[[noreturn]] void reportAndExit(const ExceptionPointers *exception)
{
    launchCrashReporter(exception, restartAfterCrash);
    notifyReceiver();
    _exit(CrashExitCode);
}

void onHardwareFault(int signal, siginfo_t *info, void *context)
{
    const int lastError = errno;
    ExceptionPointers *exception = enterCrash({std::uint32_t(signal), 0, info->si_addr, {}}, context);
    if (capturesLastError)
        captureLastErrorHandler(exception, lastError);
    reportAndExit(exception);
}

void onFatalSignal(int signal, siginfo_t *, void *context)
{
    reportAndExit(enterCrash({signal == SIGABRT ? AbortCrash : IllegalInstructionCrash, 0, nullptr, {}}, context));
}

// A call of a pure virtual function ends here as well.
void onTerminate()
{
    reportAndExit(enterCrash({TerminateCrash, 0, nullptr, {}}));
}

void onOperatorNewFailure()
{
    reportAndExit(enterCrash({OperatorNewCrash, 1, nullptr, {std::uint32_t(errno)}}));
}

void handleSignals(std::initializer_list<int> numbers, void (*handler)(int, siginfo_t *, void *))
{
    struct sigaction action = {};
    action.sa_sigaction = handler;
    // A second crash has to reach the handler too, which then ends the process.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
    for (const int number : numbers)
        sigaction(number, &action, nullptr);
}

void installOwnHandlers()
{
    prepareCrashReporter(ModuleName, os::processArguments(getpid()));
    capturesLastError = vehLastErrorEnabled(ModuleName);

    const stack_t stack{handlerStack, 0, sizeof handlerStack};
    sigaltstack(&stack, nullptr);
    handleSignals({SIGSEGV, SIGBUS, SIGFPE}, onHardwareFault);
    handleSignals({SIGABRT, SIGILL}, onFatalSignal);
    std::set_new_handler(onOperatorNewFailure);
    std::set_terminate(onTerminate);
}

} // namespace

void installCrashHandlers()
{
    static ZErrorReporter reporter;
    const auto afterDump = [](ExceptionPointers *, bool heapCorrupted) {
        if (!heapCorrupted)
            notifyReceiver();
    };
    if (!reporter.init(ModuleName, afterDump))
        installOwnHandlers();
}

void setCrashNotifyReceiver(IZCrashNotify *receiver)
{
    crashReceiver = receiver;
}

void clearRestartAfterCrash()
{
    restartAfterCrash = false;
}

bool _zdrov_IsRestartApp()
{
    return restartAfterCrash;
}
