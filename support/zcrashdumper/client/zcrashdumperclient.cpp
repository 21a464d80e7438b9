/*
 * Sets up crash handling for the process. ZCrashDumperClient::initialize() first completes the
 * options and stores them in the client state, then installs the handlers and, if the server is
 * enabled, starts a background thread that runs the relaunch cycle. This order matters, because
 * the thread works from the stored state and from shared memory that must be mapped before it
 * starts. The thread is stopped when static objects are destroyed at exit, while the client state
 * is never freed. The default delegate, used when the host gives none, is implemented here too.
 */
#include "zcrashdumperclient.h"

#include "clientstate_p.h"
#include "crashentries.h"
#include "dozovov/plugin/zpluginconfig.h"
#include "dozovov/stats/zdcinfoc.h"
#include "exceptionhandlers.h"
#include "os/event.h"
#include "os/paths.h"
#include "os/process.h"
#include "os/programs.h"
#include "serverrelaunchcycle.h"
#include "util/system/sandboxscope.h"
#include "zcrashdumper/common/clientlog.h"
#include "zcrashdumper/common/commandline.h"
#include "zcrashdumper/common/objectnames.h"
#include "zcrashinfo.h"
#include "zrt/zprocess.h"

#include <QFileInfo>

#include <thread>

#include <unistd.h>

namespace zcrashdumper {
namespace {

using Result = ZCrashDumperClient::Result;

constexpr int MaxModuleNameLength = 63;

/// The thread that keeps a server alive, until the process exits.
class ZCrashDumperClientImpl
{
public:
    ~ZCrashDumperClientImpl()
    {
        if (!m_thread.joinable())
            return;
        // Only for the log: the event is already set if the cycle gave up earlier.
        if (!m_events->ended.tryAcquire())
            CLIENT_LOG(Error, "terminate background thread");
        m_events->stop.set();
        // It does not wake while it waits for a server that hangs, which must not hold up the exit.
        if (m_events->ended.wait(StopTimeoutMs))
            m_thread.join();
        else
            m_thread.detach();
    }

    bool start()
    {
        // The thread stays joinable after its function has returned, so a later call does not
        // restart a cycle that has given up.
        if (m_thread.joinable())
            return true;
        if (!m_events->started.isValid() || !m_events->stop.isValid() || !m_events->ended.isValid())
            return false;
        try {
            // The thread holds its own share of the events. It may be detached by the destructor
            // and then outlive this object, but not the events it uses.
            m_thread = std::thread([events = m_events] {
                backgroundThreadMain(events->started, events->stop);
                events->ended.set();
            });
        } catch (const std::system_error &error) {
            // Lets the caller log a failed thread start like any other system error.
            errno = error.code().value();
        }
        return m_thread.joinable();
    }

    // Waits without limit, so it may be called only after start() has succeeded.
    // backgroundThreadMain() sets the event on every way out.
    void waitUntilStarted() { m_events->started.wait(); }

private:
    static constexpr int StopTimeoutMs = 2000;

    // Manual reset keeps an event set once it is signalled, so one stop request is seen both by
    // the wait for the server and by the check in run().
    struct Events
    {
        os::Event started{os::Event::Reset::Manual};
        os::Event stop{os::Event::Reset::Manual};
        os::Event ended{os::Event::Reset::Manual};
    };

    const std::shared_ptr<Events> m_events = std::make_shared<Events>();
    std::thread m_thread;
};

// Running with more rights than the user who started it: set-user-id, or through sudo or pkexec.
bool isElevated()
{
    // The integer value is 0 for a variable that is unset or not a number. As root, SUDO_UID=1000
    // counts as elevated, while SUDO_UID=0, root calling sudo, does not.
    return geteuid() != getuid()
           || (geteuid() == 0
               && (qEnvironmentVariableIntValue("SUDO_UID") || qEnvironmentVariableIntValue("PKEXEC_UID")));
}

// Programs here have no ".exe" to cut off: a name without a dot is the base name whole, not a name to give up on.
QString exeBaseName()
{
    // baseName() ends at the first dot: "tool.1.2" gives "tool", and ".tool" gives an empty name,
    // which prepareState() replaces with "unknown".
    return QFileInfo(os::executablePath()).baseName();
}

// May run more than once. The module name and the crash-time server path keep their first value,
// while the options, the recover digit and the client name are replaced each time.
void prepareState(ZCrashDumperClientOptions options)
{
    if (!options.delegate) {
        CLIENT_LOG(Info, "Use default delegate");
        // Never deleted, because the background thread or a crash may still call the delegate
        // while the process exits.
        static auto *const fallback = new ZDefaultCrashDumperClientDelegate;
        options.delegate = fallback;
    }
    if (options.moduleName.isEmpty()) {
        const QString name = exeBaseName();
        CLIENT_LOG(Info, "module name is empty, try using exe name:%s", qUtf8Printable(name));
        options.moduleName = name.isEmpty() ? "unknown" : name;
    }

    ClientState &state = clientState();
    const QStringList arguments = os::processArguments(getpid());
    state.recoverDigit = recoverDigitFromCommandLine(arguments);
    state.clientName.assign(clientNameFromCommandLine(arguments));
    if (state.moduleName.isEmpty())
        state.moduleName.assign(options.moduleName.left(MaxModuleNameLength));
    // Worked out ahead of any crash. Unlike pickServerExePath(), it does not ask the delegate.
    if (state.crashTimeServerExePath.isEmpty())
        state.crashTimeServerExePath.assign(options.serverPath.isEmpty() ? defaultServerPath() : options.serverPath);
    state.options = std::move(options);
    zrtlite::sandbox::SandboxScope::prepare();
}

// Whatever is returned here, the crash handlers are already installed and stay so.
Result startServerThread(bool async)
{
    if (isElevated()) {
        CLIENT_LOG(Error, "server not be launched in elevated process");
        // Reported as success because going without a server is intended here, not a failure.
        return Result::Success;
    }
    // A crash must find it computed.
    pipeName();
    // This and the launch records must come before the thread, whose cycle dereferences both
    // without a check.
    if (!initializeForCurrentProcess()) {
        CLIENT_LOG(Error, "Failed to initialize shared memory");
        return Result::Unavailable;
    }
    if (!initializeLaunchRecords()) {
        CLIENT_LOG(Error, "Failed to initialize server launch data SM");
        return Result::Unavailable;
    }

    // Created on the first call that gets this far; its destructor stops the thread at exit.
    static ZCrashDumperClientImpl background;
    if (!background.start()) {
        CLIENT_LOG(Error, "failed to create background thread, error=%d", errno);
        return Result::ThreadNotStarted;
    }
    // The wait also ends when the cycle has given up, so Success does not promise that a server is
    // running.
    if (!async) {
        CLIENT_LOG(Info, "sync startup, waiting for background work done");
        background.waitUntilStarted();
        CLIENT_LOG(Info, "sync startup wait result: %d", Result::Success);
    }
    return Result::Success;
}

} // namespace

ClientState &clientState()
{
    // Never deleted, so that a detached background thread or a crash during exit can still read
    // it.
    static auto *const state = new ClientState;
    return *state;
}

QString defaultServerPath()
{
    return os::programPath(os::Program::CrashDumper);
}

QString ZDefaultCrashDumperClientDelegate::serverExePath()
{
    QString folder;
    // An empty result makes chooseServerExePath() fall back to the default program.
    if (!zpluginconfig::hasPlugin("zcrashdumper", folder) || folder.isEmpty())
        return {};
    return folder + u'/' + os::programName(os::Program::CrashDumper);
}

bool ZDefaultCrashDumperClientDelegate::isServerExeSafe(const QString &path)
{
    return zrt::zsafe::ZProcess::checkApplicationSafe(path);
}

void ZDefaultCrashDumperClientDelegate::postEvent(const std::string &name, const EventFields &fields)
{
    ZDcFields converted;
    for (const auto &[key, value] : fields)
        converted.insert(QString::fromStdString(key), QString::fromStdString(value));
    // Without a statistics instance the event is dropped.
    if (ZDcInfoC *statistics = ZDcInfoC::instance())
        statistics->postGeneralEvent(QString::fromStdString(name), converted);
}

Result ZCrashDumperClient::initialize(ZCrashDumperClientOptions given)
{
    prepareState(std::move(given));
    // The argument has been moved from, so from here on only the stored options count.
    const ZCrashDumperClientOptions &options = clientState().options;

    const bool v1 = options.captureMethod == ExceptionCaptureMethod::V1;
    if (!v1 && options.captureMethod != ExceptionCaptureMethod::V2) {
        CLIENT_LOG(Error, "invalid exception capture method");
        return Unavailable;
    }
    // Installed before the server thread starts, so that a crash during its start is already
    // handled.
    installExceptionHandlers(v1 ? handleCrash : handleCrashDirect, options.catchNewFailures);
    CLIENT_LOG(Info, "Exception filter installed: %s", v1 ? "V1" : "V2");

    if (!options.serverEnabled) {
        CLIENT_LOG(Info, "server is disabled");
        return Success;
    }
    return startServerThread(options.asyncStart);
}

} // namespace zcrashdumper
