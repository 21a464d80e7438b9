/*
 * Runs a state machine on the background thread that keeps this process registered with a server.
 * Each step returns the next state: it tries to join a running server, otherwise takes the launch
 * lock, tries once more and then launches, waits for the server to end, and starts over from the
 * lock. The lock is held from acquireLock() until the registration stands or the cycle ends, so
 * that clients launch one at a time. The launch records, read and changed under that lock, carry
 * the launch history and the decision to give up from one client to the next.
 */
#include "serverrelaunchcycle.h"

#include "clientstate_p.h"
#include "os/event.h"
#include "os/namedmutex.h"
#include "os/systeminfo.h"
#include "serverprocesslauncher.h"
#include "zcrashdumper/common/clientlog.h"
#include "zcrashdumper/common/objectnames.h"
#include "zcrashdumpermessage.h"
#include "zcrashinfo.h"

#include <csignal>

#include <poll.h>

namespace zcrashdumper {
namespace {

using State = ServerRelaunchCycle::State;

constexpr qint64 RelaunchWindowMs = 300'000;
// Stands for SIGTERM, with which the end of the session or of the system begins.
constexpr std::uint32_t SystemShutdownExitCode = 0x40010004;

// The names follow the order of the State enumerators and must be changed together with them.
const char *stateName(State state)
{
    constexpr const char *Names[] = {"kReady",      "kServerDead", "kLockAcquired", "kServerLaunched",
                                     "kRegistered", "kAborted",    "kQuit"};
    return size_t(state) < std::size(Names) ? Names[state] : "Unknown";
}

// Gives 0 when the server was started by another process or has no exit status, so 0 does not
// prove a clean end.
std::uint32_t exitCodeOf(os::Process *server)
{
    const auto status = server ? server->exitStatus() : std::nullopt;
    if (!status)
        return 0;
    return status->signal == SIGTERM ? SystemShutdownExitCode : status->code;
}

// After a failure reply.serverPid tells the cases apart: 0 means no valid answer, any other value
// a refusal. After success the descriptors have been moved out of the reply into the crash
// information.
bool registerToServer(Registration &reply)
{
    if (!sendRegistrationToServer(pipeName(), reply)) {
        CLIENT_LOG(Error, "server not available");
        return false;
    }
    if (!reply.accepted) {
        CLIENT_LOG(Error, "registration failed. Server rejected me");
        return false;
    }
    setServerInfo(reply.serverPid, std::move(reply.serverProcess), std::move(reply.events));
    CLIENT_LOG(Error, "registration succ. Server accepted me");
    return true;
}

} // namespace

void backgroundThreadMain(os::Event &started, os::Event &stop)
{
    os::NamedMutex launchMutex(launchMutexName());
    if (launchMutex.isValid())
        ServerRelaunchCycle(launchMutex, started, stop).run(State::kReady);
    else
        CLIENT_LOG(Error, "failed to create mutex, error=%u", errno);
    // Needed for the ways out on which no server was ever joined; without it a synchronous start
    // would wait forever.
    started.set();
}

// Crash information and launch records are dereferenced here, so both must be initialized before
// the thread starts.
ServerRelaunchCycle::ServerRelaunchCycle(os::NamedMutex &launchMutex, os::Event &started, os::Event &stop)
    : m_launchMutex(launchMutex)
    , m_started(started)
    , m_stop(stop)
    , m_info(*crashInfo())
    , m_records(*launchRecords())
{
}

void ServerRelaunchCycle::run(State initial)
{
    const auto nextAfter = [this](State state) {
        switch (state) {
        case kReady:
            return joinRunningServer();
        case kServerDead:
            return acquireLock();
        case kLockAcquired:
            return joinOrLaunch();
        case kRegistered:
            return waitForServerExit();
        case kAborted:
            return abort();
        case kServerLaunched:
        case kQuit:
            break;
        }
        return kQuit;
    };
    // nextAfter() runs before std::exchange() replaces the state, so a step still sees its
    // predecessor in m_lastState. If joinOrLaunch() fails, for example, abort() then finds
    // kLockAcquired there. The stop event is checked before each step.
    for (State state = initial; state != kQuit && !m_stop.tryAcquire();)
        m_lastState = std::exchange(state, nextAfter(state));
    // joinOrLaunch() and abort() can end the cycle with the lock still held; other clients would
    // then go on waiting for it.
    m_launchMutex.unlock();
}

State ServerRelaunchCycle::joinRunningServer()
{
    Registration reply;
    if (registerToServer(reply))
        return kRegistered;
    // A server that answered and refused would refuse again, so this ends the cycle for this
    // process. Only silence leads on to a launch.
    return reply.serverPid != 0 ? abortWith("serverRejected", reply.error) : kServerDead;
}

State ServerRelaunchCycle::acquireLock()
{
    // Done before the wait for the lock, which may be long, so that the crash information does not
    // name a dead server meanwhile.
    resetServerInfo();
    if (m_launchMutex.lock())
        return kLockAcquired;
    CLIENT_LOG(Error, "failed to wait for mutex, error=%u", errno);
    return abortWith("acquireLockFailed", errno);
}

State ServerRelaunchCycle::joinOrLaunch()
{
    CLIENT_LOG(Info, "launch lock acquired");
    // Only the client that started the server can learn this exit code. It leaves the mark in the
    // shared records, and the others quit at the next check once they get the lock.
    if (m_records.launchCount != 0 && m_lastServerExitCode == SystemShutdownExitCode) {
        CLIENT_LOG(Info, "OS is shutting down. give up");
        m_records.aborted = true;
        return kQuit;
    }
    if (m_records.aborted) {
        CLIENT_LOG(Error, "previous relaunch aborted, give up");
        return kQuit;
    }
    // Another client may have started a server while this one waited for the lock.
    if (Registration reply; registerToServer(reply))
        return kRegistered;
    if (isLaunchTooFrequent()) {
        CLIENT_LOG(Error, "launch too frequent, abort");
        return abortWith("upToLimit", 0);
    }
    return launch();
}

// Launches are limited only once the records are full, and the check relies on the first entry
// being the oldest. If that entry has tick 1000000, a launch at 1300000 is refused and one at
// 1300001 goes ahead.
bool ServerRelaunchCycle::isLaunchTooFrequent() const
{
    return m_records.entryCount == ZLaunchRecords::Capacity
           && os::tickCount() - m_records.entries.front().tick <= RelaunchWindowMs;
}

State ServerRelaunchCycle::launch()
{
    ServerProcessLauncher launcher(pickServerExePath());
    m_ownServer = launcher.launchNew();
    // Failed launches are recorded as well and so count towards the limit. Their pid is 0, because
    // acquireLock() has reset the server information.
    m_records.addLaunch({os::tickCount(), m_info.serverPid});
    if (m_records.launchCount > 1)
        reportRelaunch(m_ownServer != nullptr);
    if (m_ownServer)
        return kRegistered;
    CLIENT_LOG(Error, "failed to launch server process, failedStep:%s, error:%d", launcher.failedStep(),
               launcher.error());
    return abortWith(launcher.failedStep(), launcher.error());
}

State ServerRelaunchCycle::waitForServerExit()
{
    // Cleared so that a failed wait does not report the exit code of an earlier server.
    m_lastServerExitCode = 0;
    // Released only now that the server is registered and any launch recorded: the next client to
    // get the lock finds a server to join instead of starting another.
    m_launchMutex.unlock();
    m_started.set();

    pollfd awaited[] = {{m_info.serverProcess, POLLIN, 0}, {m_stop.descriptor(), POLLIN, 0}};
    // poll() ignores negative descriptors, so without the check below a missing server process
    // would mean waiting for the stop event alone. errno is preset because poll() is not called in
    // that case.
    errno = EBADF;
    if (awaited[0].fd < 0 || os::retryOnInterrupt([&] { return poll(awaited, std::size(awaited), os::Forever); }) < 0) {
        CLIENT_LOG(Error, "failed to wait for server process exited, error=%u", errno);
        return abortWith("waitServerFailed", errno);
    }
    // Giving up m_ownServer here keeps a server joined later from being judged by the exit status
    // of this one.
    m_lastServerExitCode = exitCodeOf(std::exchange(m_ownServer, nullptr).get());
    // Also returned when the stop event ended the wait; run() then sees that event before it takes
    // another step.
    return kServerDead;
}

// Only the pointer is kept, so the reason must outlive the cycle. String literals do, including
// those from failedStep(), whose launcher is gone by the time abort() runs.
State ServerRelaunchCycle::abortWith(const char *reason, std::uint32_t error)
{
    m_reason = reason;
    m_lastError = error;
    return kAborted;
}

State ServerRelaunchCycle::abort()
{
    reportRelaunchAbort();
    CLIENT_LOG(Error, "relaunch circle aborted, lastState:%s, reason:%s, error:%d", stateName(m_lastState), m_reason,
               m_lastError);
    // Failures under the lock, such as a failed launch or the launch limit, end relaunching for
    // all clients that share the records. A refusal in kReady or a failed wait concerns this
    // process alone.
    if (m_lastState == kLockAcquired)
        m_records.aborted = true;
    return kQuit;
}

void ServerRelaunchCycle::reportRelaunch(bool launched) const
{
    report("stability_v2relaunch", {{"succ", launched ? "1" : "0"}});
}

void ServerRelaunchCycle::reportRelaunchAbort() const
{
    report("stability_v2relaunchabort", {{"reason", m_reason}, {"errorcode", std::to_string(m_lastError)}});
}

void ServerRelaunchCycle::report(const char *event, EventFields fields) const
{
    fields["launchcount"] = std::to_string(m_records.launchCount);
    fields["lastserverexitcode"] = std::to_string(m_lastServerExitCode);
    fields["laststate"] = stateName(m_lastState);
    delegate().postEvent(event, fields);
}

} // namespace zcrashdumper
