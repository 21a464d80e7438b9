/*
 * Ends a previous crash dumper server and starts a new one with this process as its first client.
 * The constructor decides whether the way is clear, and launchNew() starts nothing unless it is.
 * The launch creates the pipe and events, passes them on to the new process and counts as done
 * only when the server answers a ping. Progress is kept in m_step, so that after a null result the
 * caller can tell where it stopped. The crash information must be mapped beforehand, since the
 * launch reads from it and stores the server there.
 */
#include "serverprocesslauncher.h"

#include "clientstate_p.h"
#include "os/paths.h"
#include "zcrashdumper/common/clientlog.h"
#include "zcrashdumper/common/objectnames.h"
#include "zcrashdumpermessage.h"
#include "zcrashinfo.h"

#include <fcntl.h>

namespace zcrashdumper {
namespace {

constexpr int OldServerExitTimeoutMs = 30'000;

QString chooseServerExePath()
{
    if (const QString &given = clientState().options.serverPath; !given.isEmpty())
        return given;
    if (const QString path = delegate().serverExePath(); !path.isEmpty()) {
        CLIENT_LOG(Info, "use server exe from delegate:%s", qUtf8Printable(path));
        return path;
    }
    CLIENT_LOG(Info, "use default server exe:%s", qUtf8Printable(defaultServerPath()));
    return defaultServerPath();
}

QStringList serverArguments()
{
    // The four numbers stand for the entries of "passed" in launchNew(), in that order: pipe,
    // client process, request event, completed event. If First were 3, the text would read
    // 0x3,0x4,0x5,0x6. A change to one list needs the same change to the other.
    constexpr int First = os::StartOptions::FirstPassedDescriptor;
    return {"--run-as-server",
            QString::asprintf("--initial-client-data=0x%x,0x%x,0x%x,0x%x", First, First + 1, First + 2, First + 3),
            QString("--start-pid=%1").arg(crashInfo()->clientPid),
            "--start-from=" + clientState().moduleName.toString()};
}

} // namespace

QString pickServerExePath()
{
    // The first call fixes the path, so the options and the delegate must be in place before it;
    // later changes to them have no effect here.
    static const QString path = chooseServerExePath();
    return path;
}

ServerProcessLauncher::ServerProcessLauncher(QString executable, int previousServerPid)
    : m_executable(std::move(executable))
{
    m_wayIsClear = shutdownOld(previousServerPid);
    if (!m_wayIsClear)
        CLIENT_LOG(Error, "failed to shutdown old server");
}

// True means that nothing stands in the way. That includes an old server that gives no valid reply
// to the request and a pid that can no longer be opened.
bool ServerProcessLauncher::shutdownOld(int pid)
{
    if (pid == 0)
        return true;
    m_step = "shutdownOld";
    if (!sendShutdownServer(pipeName()))
        return true;
    const auto old = os::Process::open(pid);
    if (!old || old->wait(OldServerExitTimeoutMs))
        return true;
    CLIENT_LOG(Error, "failed to wait for old server process exited, error=%u", ETIMEDOUT);

    m_step = "terminateold";
    // kill() can fail because the process ended just after the wait, which counts as success too.
    const bool ended = old->kill() || !old->isRunning();
    m_error = ended ? 0 : errno;
    CLIENT_LOG(Info, "shutdown server procedure failed. terminate it. result:%s ,error=%u",
               ended ? "success" : "failed", m_error);
    return ended;
}

std::shared_ptr<os::Process> ServerProcessLauncher::launchNew()
{
    if (!m_wayIsClear)
        return nullptr;
    // errno is saved before the log call, which could change it. Steps that return null without
    // this helper leave m_error as it was.
    const auto fail = [this](const char *what) {
        m_error = errno;
        CLIENT_LOG(Error, "%s, error=%u", what, m_error);
        return nullptr;
    };

    m_step = "checkExe";
    if (!delegate().isServerExeSafe(m_executable)) {
        CLIENT_LOG(Error, "server exe is not safe: %s", qUtf8Printable(m_executable));
        return nullptr;
    }
    m_step = "createPipe";
    os::Descriptor pipe = createPipeInstance(pipeName());
    if (!pipe)
        return fail("failed to create pipe instance");
    m_step = "createEventPair";
    EventPair events;
    if (!createEventPair(events))
        return fail("failed to create crash dump request event pair");

    m_step = "createProcess";
    // These are borrowed numbers: pipe and events must keep their descriptors open until start()
    // has returned.
    const std::vector<int> passed{pipe.get(), crashInfo()->clientProcess, events.request.get(), events.completed.get()};
    const auto server = os::Process::start(m_executable, serverArguments(), {os::installDir(), std::nullopt, passed});
    if (!server)
        return fail("failed to launch server process");
    // From here on, a server that dies takes the pipe with it and the ping fails.
    pipe.reset();

    m_step = "pingServer";
    if (!sendPingToServer(pipeName()))
        return nullptr;
    // The crash information gets a duplicate of its own, so its descriptor stays open when the
    // caller drops the returned process.
    setServerInfo(int(server->id()), os::Descriptor(fcntl(server->descriptor(), F_DUPFD_CLOEXEC, 0)),
                  std::move(events));
    CLIENT_LOG(Info, "server process launched succ, ready, and accept me");
    return server;
}

} // namespace zcrashdumper
