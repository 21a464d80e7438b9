#include "crashentries.h"

#include "clientstate_p.h"
#include "dumpercommand.h"
#include "os/registry.h"
#include "stackcapture.h"
#include "zcrashdumper/common/objectnames.h"
#include "zcrashdumpermessage.h"
#include "zcrashinfo.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace zcrashdumper {
namespace {

constexpr int ServerDumpTimeoutMs = 300'000;
// How long a crashed program waits for the settings that its thread is storing.
constexpr int SettingsStoreWaitMs = 2000;
enum CallFrom { FromV1 = 1, FromV2 = 10 };
// The C library reports a damaged heap as an abort like any other.
constexpr bool HeapCorrupted = false;

[[noreturn]] void exitWithCrashCode(const ExceptionPointers *exception)
{
    // A setting that the program changed before it crashed is kept, as it would have been had the window stored it.
    os::Registry::awaitHandedOverChanges(SettingsStoreWaitMs);
    _exit(exitCodeFor(exception->record->code));
}

// Returns for the first crash only. Its thread cannot go on after another: it would meet the same fault for ever.
void admitCrashingThread(const ExceptionPointers *exception)
{
    static std::atomic<pid_t> handlingThread = 0;
    pid_t holder = 0;
    if (handlingThread.compare_exchange_strong(holder, gettid()))
        return;
    while (holder != gettid())
        pause();
    exitWithCrashCode(exception);
}

// The background thread closes its descriptors when the server dies, and their numbers are used again.
os::Descriptor copyOf(int descriptor)
{
    return os::Descriptor(fcntl(descriptor, F_DUPFD_CLOEXEC, 0));
}

// True when the host has handled the crash. When the server writes the dump, the process ends here.
bool tryServerDump(ExceptionPointers *exception, CrashType type, int stage)
{
    ZCrashInfo *info = crashInfo();
    if (!info) {
        delegate().beforeDump(exception, HeapCorrupted);
        return false;
    }
    if (delegate().beforeDump(exception, info->dumpHookFlag))
        return true;

    const os::Descriptor request = copyOf(info->requestEvent);
    const os::Descriptor completed = copyOf(info->completedEvent);
    const os::Descriptor server = copyOf(info->serverProcess);
    if (!isServerPipeAvailable(pipeName()) || !request || !completed || !server)
        return false;

    fillCrashInfo(exception, type, stage);
    prctl(PR_SET_PTRACER, info->serverPid.load());
    eventfd_write(request.get(), 1);
    pollfd awaited[] = {{completed.get(), POLLIN, 0}, {server.get(), POLLIN, 0}};
    os::retryOnInterrupt([&] { return poll(awaited, std::size(awaited), ServerDumpTimeoutMs); });
    if (awaited[0].revents & POLLIN) {
        delegate().afterDump(exception, info->dumpHookFlag);
        exitWithCrashCode(exception);
    }
    info->exceptionAddress = 0;
    info->threadId = 0;
    return false;
}

void appendCrashDescription(DumperCommand &command, CallFrom from, CrashType type)
{
    command.add("-module=", clientState().moduleName.data());
    command.add("-restartapp=", delegate().isRestartApp());
    command.add("-callfrom=", from);
    command.add("-ct=", int(type));
    command.add("-v2client=", 1);
}

void appendCrashExtras(DumperCommand &command, int stage)
{
    const ClientState &state = clientState();
    if (state.options.processStage)
        command.add("-stage=", stage);
    if (state.options.clientName)
        command.add("-clientname=", state.clientName.data());
    if (state.options.sandboxInfo) {
        const SandboxTexts sandbox = recentSandboxInfo();
        command.add("-recentsandboxinfoname=", sandbox.name.data());
        command.add("-recentsandboxinfotime=", sandbox.age.data());
    }
}

[[noreturn]] void dumpAndExit(const DumperCommand &command, ExceptionPointers *exception)
{
    command.run();
    delegate().afterDump(exception, HeapCorrupted);
    exitWithCrashCode(exception);
}

} // namespace

void handleCrash(ExceptionPointers *exception, CrashType type)
{
    admitCrashingThread(exception);
    captureStack(exception);
    const int stage = delegate().getProcessStage();
    if (tryServerDump(exception, type, stage))
        return;

    DumperCommand command(clientState().crashTimeServerExePath.data(), exception);
    command.add("-recover=", clientState().recoverDigit);
    appendCrashDescription(command, FromV1, type);
    appendCrashExtras(command, stage);
    dumpAndExit(command, exception);
}

void handleCrashDirect(ExceptionPointers *exception, CrashType type)
{
    admitCrashingThread(exception);
    if (delegate().beforeDump(exception, HeapCorrupted))
        return;
    captureStack(exception);
    DumperCommand command(clientState().crashTimeServerExePath.data(), exception);
    appendCrashDescription(command, FromV2, type);
    dumpAndExit(command, exception);
}

} // namespace zcrashdumper
