#pragma once

#include "zcrashdumperclient.h"

#include <memory>

namespace os {
class Event;
class NamedMutex;
class Process;
} // namespace os

namespace zcrashdumper {

struct ZCrashInfo;
struct ZLaunchRecords;

/// Runs a ServerRelaunchCycle. \a started is set once a server has accepted this process or none ever will.
void backgroundThreadMain(os::Event &started, os::Event &stop);

/// Keeps this process registered with a server: joins one that runs or starts one, waits for its end and begins again.
class ServerRelaunchCycle
{
public:
    enum State { kReady, kServerDead, kLockAcquired, kServerLaunched, kRegistered, kAborted, kQuit };

    ServerRelaunchCycle(os::NamedMutex &launchMutex, os::Event &started, os::Event &stop);

    /// Returns when it has given up, or has been told to stop.
    void run(State initial);

private:
    // The work of one state each, giving the next.
    State joinRunningServer();
    State acquireLock();
    State joinOrLaunch();
    State waitForServerExit();
    State abort();

    State launch();
    bool isLaunchTooFrequent() const;
    State abortWith(const char *reason, std::uint32_t error);
    void reportRelaunch(bool launched) const;
    void reportRelaunchAbort() const;
    void report(const char *event, EventFields fields) const;

    os::NamedMutex &m_launchMutex;
    os::Event &m_started;
    os::Event &m_stop;
    ZCrashInfo &m_info;
    ZLaunchRecords &m_records;
    /// The server, if this process has started it. Of any other the exit status cannot be learnt.
    std::shared_ptr<os::Process> m_ownServer;
    State m_lastState = kReady;
    std::uint32_t m_lastServerExitCode = 0;
    const char *m_reason = "";
    std::uint32_t m_lastError = 0;
};

} // namespace zcrashdumper
