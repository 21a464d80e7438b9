#include "crashhandlers.h"

#include "diagnostics/crash/crashflags.h"
#include "diagnostics/crash/crashreporterlaunch.h"
#include "diagnostics/crash/izcrashnotify.h"
#include "diagnostics/crash/zerrorreporter.h"
#include "dozovov/core/zxloggerlite.h"
#include "os/process.h"
#include "os/registry.h"
#include "zcrashdumper/client/exceptionhandlers.h"
#include "zcrashdumper/client/stackcapture.h"

#include <atomic>
#include <cerrno>
#include <csignal>

#include <unistd.h>

using namespace zcrashdumper;

namespace {

constexpr char ModuleName[] = "drovane";
constexpr int CrashExitCode = 1;
constexpr unsigned NotifyTimeoutSeconds = 5;
// How long a crashed program waits for the settings that its thread is storing.
constexpr int SettingsStoreWaitMs = 2000;

std::atomic_int crashCount = 0;
std::atomic<IZCrashNotify *> crashReceiver = nullptr;
std::atomic_bool restartAfterCrash = true;
bool capturesLastError = false;

// Runs work that is not async-signal-safe, which may wait for a lock that the crashed code holds: the process ends
// once the work has taken too long.
template <typename Work>
void runBounded(Work work)
{
    std::signal(SIGALRM, [](int) { _exit(CrashExitCode); });
    sigset_t alarmOnly;
    sigemptyset(&alarmOnly);
    sigaddset(&alarmOnly, SIGALRM);
    pthread_sigmask(SIG_UNBLOCK, &alarmOnly, nullptr);
    alarm(NotifyTimeoutSeconds);
    work();
    alarm(0);
}

void notifyReceiver()
{
    if (IZCrashNotify *receiver = crashReceiver)
        runBounded([receiver] { receiver->CrashNotify(); });
    // The log is written on a thread of its own: the lines that led to the crash, and the receiver's, are written
    // before the process ends.
    runBounded([] { ZxLoggerLite::flush(); });
}

void reportAndExit(ExceptionPointers *exception, CrashType type)
{
    if (crashCount++ != 0)
        _exit(CrashExitCode);
    if (capturesLastError && type == CrashType::HardwareFault)
        captureLastErrorHandler(exception, errno);
    captureStack(exception);
    // What the user changed just before is on the disk before the reporter starts, which may start the program again.
    os::Registry::awaitHandedOverChanges(SettingsStoreWaitMs);
    launchCrashReporter(exception, restartAfterCrash);
    notifyReceiver();
    _exit(CrashExitCode);
}

void installOwnHandlers()
{
    prepareCrashReporter(ModuleName, os::processArguments(getpid()));
    capturesLastError = vehLastErrorEnabled(ModuleName);
    installExceptionHandlers(reportAndExit, true);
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
