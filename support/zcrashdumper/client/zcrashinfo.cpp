/*
 * Keeps the shared memory in which this process describes itself, its server and finally its
 * crash. The memory holds bare descriptor numbers, while the descriptors themselves are owned on
 * this side, so the two must change together. initializeForCurrentProcess() has to succeed before
 * server information is set; the relaunch cycle then updates that part whenever a server comes or
 * goes, and fillCrashInfo() adds the rest at the time of a crash. The launch records are a second
 * mapping, whose name does not depend on the process.
 */
#include "zcrashinfo.h"

#include "clientstate_p.h"
#include "os/systeminfo.h"
#include "zcrashdumper/common/clientlog.h"
#include "zcrashdumper/common/objectnames.h"
#include "zrt/sandbox.h"

#include <chrono>
#include <memory>

#include <unistd.h>

namespace zcrashdumper {
namespace {

enum CaptureCode { CapturedByV1 = 1, CapturedByV2 = 9 };
constexpr size_t SandboxTargetTail = 10;

struct Holders
{
    std::unique_ptr<ZScopedShareMemoryCrashInfo> crashInfo;
    std::unique_ptr<ZScopedShareMemoryLaunchRecords> launchRecords;
    os::Descriptor clientProcess;
    os::Descriptor serverProcess;
    EventPair events;
};

Holders &holders()
{
    // Never deleted, so the mappings and descriptors stay valid until the process is gone, even
    // for a crash during exit.
    static auto *const instance = new Holders;
    return *instance;
}

// Kept apart from the holders so that a crashing thread can read it without a lock. It is null
// until the information is ready.
std::atomic<ZCrashInfo *> mappedCrashInfo = nullptr;

} // namespace

bool initializeForCurrentProcess()
{
    if (crashInfo())
        return true;
    auto memory = std::make_unique<ZScopedShareMemoryCrashInfo>(crashInfoName(getpid()));
    ZCrashInfo *info = memory->view();
    // A failure here or below leaves crashInfo() null, so a later call tries again from the start.
    if (!info)
        return false;
    holders().clientProcess = openProcessHandle(getpid());
    if (!holders().clientProcess) {
        CLIENT_LOG(Error, "failed to open current process, error=%u", errno);
        return false;
    }
    info->clientPid = getpid();
    info->clientProcess = holders().clientProcess.get();
    // -1 stands for no descriptor; 0 would be a valid one.
    info->serverProcess = info->requestEvent = info->completedEvent = -1;
    holders().crashInfo = std::move(memory);
    // Published last, so that whoever sees the pointer finds the fields above filled in.
    mappedCrashInfo = info;
    return true;
}

bool initializeLaunchRecords()
{
    // Records already mapped are kept. If an earlier attempt gave no view, launchRecords() is null
    // and the mapping is tried again.
    if (!launchRecords())
        holders().launchRecords = std::make_unique<ZScopedShareMemoryLaunchRecords>(launchRecordsName());
    return launchRecords();
}

ZCrashInfo *crashInfo()
{
    return mappedCrashInfo;
}

ZLaunchRecords *launchRecords()
{
    return holders().launchRecords ? holders().launchRecords->view() : nullptr;
}

void setServerInfo(int serverPid, os::Descriptor serverProcess, EventPair events)
{
    ZCrashInfo &info = *crashInfo();
    info.clientName = clientState().clientName;
    info.serverPid = serverPid;
    // The numbers must be read before the moves below, which empty the parameters.
    info.serverProcess = serverProcess.get();
    info.requestEvent = events.request.get();
    info.completedEvent = events.completed.get();
    // Replacing the old descriptors closes them. The new numbers are in the memory by then, so it
    // never names a descriptor that has just been closed.
    holders().serverProcess = std::move(serverProcess);
    holders().events = std::move(events);
}

void resetServerInfo()
{
    setServerInfo(0, {}, {});
}

void fillCrashInfo(const ExceptionPointers *exception, CrashType type, int stage)
{
    ZCrashInfo *info = crashInfo();
    // Null when the server is disabled or was not started, for example in an elevated process.
    if (!info)
        return;
    const ClientState &state = clientState();
    info->crashTimeNs = std::chrono::nanoseconds(std::chrono::steady_clock::now().time_since_epoch()).count();
    info->threadId = gettid();
    // An address within this process: it is of use only while the process lives and the structure
    // stays in place.
    info->exceptionAddress = reinterpret_cast<std::uintptr_t>(exception);
    info->restart = delegate().isRestartApp();
    info->recoverDigit = state.recoverDigit;
    info->moduleName = state.moduleName;
    info->captureCode = state.options.captureMethod == ExceptionCaptureMethod::V2 ? CapturedByV2 : CapturedByV1;
    if (state.options.processStage)
        info->processStage = stage;
    // setServerInfo() stores the client name whatever the option says, so it is removed here if
    // not wanted.
    if (!state.options.clientName)
        info->clientName.clear();
    if (state.options.sandboxInfo) {
        const SandboxTexts sandbox = recentSandboxInfo();
        info->sandboxName = sandbox.name;
        info->sandboxAge = sandbox.age;
    }
    info->crashType = type;
}

SandboxTexts recentSandboxInfo()
{
    const zrt::sandbox::InterceptInfo &latest = zrt::sandbox::latestInterceptInfo();
    SandboxTexts texts;
    if (const std::string_view target = latest.target; !target.empty()) {
        texts.name.append(latest.operation);
        texts.name.append(":*");
        // Keeps at most the last ten characters of the target. Operation "open" on
        // "/tmp/cache/index.db" gives "open:*e/index.db"; the shorter "/etc/a" is kept whole, as
        // std::min() stops the subtraction from wrapping around.
        texts.name.append(target.substr(target.size() - std::min(target.size(), SandboxTargetTail)));
    }
    // The age stays empty when no tick was recorded. With a current tick of 5000 and a recorded
    // one of 3500 it is "1500".
    if (latest.tick != 0)
        texts.age.appendNumber(os::tickCount() - latest.tick);
    return texts;
}

} // namespace zcrashdumper
