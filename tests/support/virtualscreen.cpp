#include "virtualscreen.h"

#include "sandbox.h"

#include <QByteArrayList>
#include <QElapsedTimer>

#include <xcb/xcb.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace test {

namespace {

constexpr int ReportDescriptor = 9;
constexpr int StartTimeoutMs = 120'000;
constexpr char WindowManagerVariable[] = "DROV_TEST_WINDOW_MANAGER";
constexpr char CompositorVariable[] = "DROV_TEST_COMPOSITOR";
constexpr char ScreensVariable[] = "DROV_TEST_SCREENS";

/// Runs the command in this process, which has just been forked. A report pipe of -1 is none.
[[noreturn]] void becomeProgram(QByteArrayList command, int reportPipe)
{
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    if (reportPipe >= 0) {
        dup2(reportPipe, ReportDescriptor);
        fcntl(ReportDescriptor, F_SETFD, 0);
    }

    std::vector<char *> arguments;
    for (QByteArray &argument : command)
        arguments.push_back(argument.data());
    arguments.push_back(nullptr);
    execvp(arguments[0], arguments.data());
    _exit(127);
}

/// Starts a program and returns the line that it writes to ReportDescriptor once it is ready.
QByteArray startAndAwait(const QByteArrayList &command, pid_t &process)
{
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0 || (process = fork()) < 0)
        qFatal("Cannot start %s", command.first().constData());
    if (process == 0)
        becomeProgram(command, ends[1]);
    close(ends[1]);

    QByteArray line;
    pollfd report{ends[0], POLLIN, 0};
    for (char byte = 0; byte != '\n'; line += byte) {
        if (poll(&report, 1, StartTimeoutMs) != 1 || read(ends[0], &byte, 1) != 1)
            qFatal("This did not start (scripts/setup installs it): %s", command.join(' ').constData());
    }
    close(ends[0]);
    return line.trimmed();
}

void stop(pid_t process, int signal)
{
    kill(process, signal);
    waitpid(process, nullptr, 0);
}

/// Ends the X server. A terminate signal that it takes just before it goes to sleep is lost on it, and it would sleep
/// on for ever: it is asked again until it has gone, and killed when it will not go.
void stopServer(pid_t process)
{
    constexpr int AskAgainMs = 200;
    constexpr int Asks = 25;
    const int exits = int(syscall(SYS_pidfd_open, process, 0));
    int asked = 0;
    for (; exits >= 0 && asked < Asks; ++asked) {
        kill(process, SIGTERM);
        pollfd exit{exits, POLLIN, 0};
        int ready = 0;
        while ((ready = poll(&exit, 1, AskAgainMs)) < 0 && errno == EINTR) {
        }
        if (ready != 0)
            break;
    }
    if (exits >= 0)
        close(exits);
    stop(process, exits < 0 ? SIGTERM : asked == Asks ? SIGKILL : 0);
}

} // namespace

VirtualScreen::VirtualScreen(QSize size)
{
    leaveTheDesktop();
    qputenv("DISPLAY", ':' + startServer(size));
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("QT_XCB_GL_INTEGRATION", "none");

    const QByteArray chosen = windowManager();
    if (chosen == "openbox")
        startOpenbox();
    else if (chosen == "xfwm4")
        startXfwm4();
    else
        qFatal("%s names no window manager that the tests know: %s", WindowManagerVariable, chosen.constData());
}

VirtualScreen::~VirtualScreen()
{
    if (m_compositor)
        stop(m_compositor, SIGKILL);
    stop(m_windowManager, SIGKILL);
    if (m_bus)
        stop(m_bus, SIGTERM);
    stopServer(m_server);
    if (m_host)
        stopServer(m_host);
}

QByteArray VirtualScreen::startServer(QSize size)
{
    const QByteArray descriptor = QByteArray::number(ReportDescriptor);
    const QByteArray width = QByteArray::number(size.width());
    const QByteArray height = QByteArray::number(size.height());
    if (screens() == 1) {
        return startAndAwait({"Xvfb", "-displayfd", descriptor, "-screen", "0", width + 'x' + height + "x24", "-dpi",
                              "96", "-nolisten", "tcp", "-noreset"},
                             m_server);
    }
    // Xvfb puts each of its screens at the same place. Xephyr puts them side by side, as one desktop, and the toolkit
    // takes them for two monitors where the server has no RandR, whose outputs would name only the first.
    const QByteArray host =
        startAndAwait({"Xvfb", "-displayfd", descriptor, "-screen", "0",
                       QByteArray::number(2 * size.width()) + 'x' + height + "x24", "-nolisten", "tcp", "-noreset"},
                      m_host);
    qputenv("DISPLAY", ':' + host);
    const QByteArray screen = width + 'x' + height;
    return startAndAwait({"Xephyr", "-displayfd", descriptor, "+xinerama", "-extension", "RANDR", "-screen", screen,
                          "-screen", screen, "-dpi", "96", "-nolisten", "tcp", "-noreset"},
                         m_server);
}

QByteArray VirtualScreen::windowManager()
{
    const QByteArray named = qgetenv(WindowManagerVariable);
    return named.isEmpty() ? QByteArray("openbox") : named;
}

bool VirtualScreen::composited()
{
    return qgetenv(CompositorVariable) == "1";
}

int VirtualScreen::screens()
{
    return qgetenv(ScreensVariable) == "2" ? 2 : 1;
}

void VirtualScreen::startOpenbox()
{
    // Openbox runs its start-up command when it has begun to manage windows, but passes no descriptor on to it.
    const QByteArray descriptor = QByteArray::number(ReportDescriptor);
    const QByteArray report = "sh -c 'echo > /proc/$$/fd/" + descriptor + "'";
    startAndAwait({"sh", "-c", "exec openbox --sm-disable --startup \"" + report + '"'}, m_windowManager);
    if (!composited())
        return;
    // Xcompmgr says nothing when it has begun either; it takes the screen's compositor selection as it does.
    if ((m_compositor = fork()) < 0)
        qFatal("Cannot start xcompmgr");
    if (m_compositor == 0)
        becomeProgram({"xcompmgr"}, -1);
    awaitCompositor(m_compositor);
}

void VirtualScreen::startXfwm4()
{
    // Xfwm4 reads its settings over a session bus, and ends at once without one. It gets a bus of its own, which
    // starts the settings service for it and ends it when it goes: the test's own programs keep none.
    const QByteArray address = startAndAwait({"dbus-daemon", "--session", "--nofork", "--nosyslog",
                                              "--print-address=" + QByteArray::number(ReportDescriptor)},
                                             m_bus);
    // Nor does it say when it manages windows. It names itself on the root window once it has taken the root's
    // requests to map windows over, and after that no window is left unmanaged. The command line that waits for this
    // becomes the window manager, which so keeps the process that ends with the test; the wait ends with it too.
    const QByteArray descriptor = QByteArray::number(ReportDescriptor);
    const QByteArray awaitManaging = "until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; "
                                     "do kill -0 $$ 2>/dev/null || exit; sleep 0.02; done; echo >&"
                                     + descriptor;
    startAndAwait({"env", "DBUS_SESSION_BUS_ADDRESS=" + address, "NO_AT_BRIDGE=1", "sh", "-c",
                   "(" + awaitManaging + ") & exec xfwm4 --compositor=" + (composited() ? "on" : "off")},
                  m_windowManager);
    // Its compositor may begin after it has named itself.
    if (composited())
        awaitCompositor(m_windowManager);
}

void VirtualScreen::awaitCompositor(pid_t process)
{
    constexpr int AskAgainMs = 20;
    xcb_connection_t *const server = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(server))
        qFatal("Cannot reach the screen that has just started");
    const int screen = 0;
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(screen);
    xcb_intern_atom_reply_t *const atom =
        xcb_intern_atom_reply(server, xcb_intern_atom(server, false, name.size(), name.constData()), nullptr);
    const xcb_atom_t selection = atom ? atom->atom : XCB_ATOM_NONE;
    free(atom);

    QElapsedTimer waited;
    waited.start();
    for (;;) {
        xcb_get_selection_owner_reply_t *const owner =
            xcb_get_selection_owner_reply(server, xcb_get_selection_owner(server, selection), nullptr);
        const bool owned = owner && owner->owner != XCB_WINDOW_NONE;
        free(owner);
        if (owned)
            break;
        if (selection == XCB_ATOM_NONE || waitpid(process, nullptr, WNOHANG) != 0 || waited.elapsed() > StartTimeoutMs)
            qFatal("No compositor started on the screen (scripts/setup installs %s)",
                   process == m_compositor ? "xcompmgr" : windowManager().constData());
        usleep(AskAgainMs * 1000);
    }
    xcb_disconnect(server);
}

} // namespace test
