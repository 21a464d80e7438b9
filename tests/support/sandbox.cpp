#include "sandbox.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <iterator>
#include <unistd.h>

namespace test {

namespace {
constexpr std::pair<const char *, const char *> Folders[] = {
    {"HOME", "home"},           {"XDG_CONFIG_HOME", "config"}, {"XDG_DATA_HOME", "data"}, {"XDG_CACHE_HOME", "cache"},
    {"XDG_RUNTIME_DIR", "run"},
};

// Set in the environment of a test process and of all that it starts, once it has left the desktop that it was started
// from. A nested sandbox, or a test that a test starts, keeps what that test set: its own screen, or a scale of its
// choice.
constexpr char OwnEnvironment[] = "DROV_TEST_ENVIRONMENT";

// What a desktop session gives the programs started in it, besides the XDG_ variables: its display, window manager,
// session bus and accessibility bus, its theme, scale and input methods. A test started from a terminal on a desktop
// must not see any of it, nor may the programs that it starts reach that desktop.
constexpr char DesktopVariables[] =
    "DISPLAY XAUTHORITY WAYLAND_DISPLAY WAYLAND_SOCKET SESSION_MANAGER "
    "DESKTOP_SESSION DESKTOP_STARTUP_ID KDE_FULL_SESSION KDE_SESSION_VERSION KDE_SESSION_UID GNOME_DESKTOP_SESSION_ID "
    "AT_SPI_BUS_ADDRESS DBUS_STARTER_ADDRESS DBUS_STARTER_BUS_TYPE DBUS_SESSION_BUS_PID DBUS_SESSION_BUS_WINDOWID "
    "GTK_MODULES GTK_THEME GTK_IM_MODULE XMODIFIERS GDK_BACKEND GDK_SCALE GDK_DPI_SCALE XCURSOR_THEME XCURSOR_SIZE "
    "LANGUAGE QT_QPA_PLATFORM QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE QT_IM_MODULE QT_ACCESSIBILITY "
    "QT_LINUX_ACCESSIBILITY_ALWAYS_ON "
    "QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING "
    "QT_SCALE_FACTOR_ROUNDING_POLICY QT_FONT_DPI QT_DEVICE_PIXEL_RATIO QT_WAYLAND_SHELL_INTEGRATION "
    "QT_WAYLAND_DISABLE_WINDOWDECORATION";

bool isSandboxFolder(const QByteArray &variable)
{
    return std::any_of(std::begin(Folders), std::end(Folders),
                       [&](const auto &folder) { return variable == folder.first; });
}

// How long a program that was asked to quit has before it is killed.
constexpr int QuitMs = 5'000;
constexpr int LookAgainMs = 20;

// The other processes whose environment holds \a entry: those that the programs of a sandbox started, by any route.
QList<pid_t> processesWith(const QByteArray &entry)
{
    const QByteArray mark = '\0' + entry + '\0';
    QList<pid_t> found;
    for (const QString &name : QDir("/proc").entryList({"[1-9]*"}, QDir::Dirs)) {
        const pid_t pid = pid_t(name.toInt());
        QFile environment("/proc/" + name + "/environ");
        if (pid != ::getpid() && environment.open(QIODevice::ReadOnly) && ('\0' + environment.readAll()).contains(mark))
            found << pid;
    }
    return found;
}

// A program that outlives the test that started it, such as the cloud service waiting for its next client, would
// go on in folders that are gone and hold the test's output open until it quits by itself. It is asked to quit, and
// killed when it does not.
void endProcessesWith(const QByteArray &entry)
{
    QList<pid_t> left = processesWith(entry);
    for (const pid_t pid : left)
        ::kill(pid, SIGTERM);
    const QDeadlineTimer deadline(QuitMs);
    while (!left.isEmpty() && !deadline.hasExpired()) {
        QThread::msleep(LookAgainMs);
        left = processesWith(entry);
    }
    for (const pid_t pid : left)
        ::kill(pid, SIGKILL);
}
} // namespace

// Every XDG_ variable of the session goes too (its desktop's name and session type, its data and configuration
// folders, the user's named folders); the per-user folders are the sandbox's own.
void leaveTheDesktop()
{
    if (qEnvironmentVariableIsSet(OwnEnvironment))
        return;
    QByteArrayList leaving = QByteArray(DesktopVariables).split(' ');
    for (char **entry = environ; *entry; ++entry) {
        const QByteArray entryText(*entry);
        const QByteArray variable = entryText.left(entryText.indexOf('='));
        if (variable.startsWith("XDG_") && !isSandboxFolder(variable))
            leaving << variable;
    }
    for (const QByteArray &variable : leaving)
        qunsetenv(variable.constData());
    // With an address that cannot be reached, nothing starts a bus of its own either.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    qputenv(OwnEnvironment, "1");
}

// Not below $TMPDIR, which may be too long for a socket's path.
Sandbox::Sandbox()
    : m_root("/tmp/drov-XXXXXX")
{
    leaveTheDesktop();
    if (!m_root.isValid())
        qFatal("No temporary folder: %s", qPrintable(m_root.errorString()));
    for (const auto &[variable, name] : Folders) {
        QDir().mkpath(path(name));
        QFile::setPermissions(path(name), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv(variable, QFile::encodeName(path(name)));
    }

    // Nothing of the developer's desktop may reach a test, nor a test the desktop.
    qputenv("LC_ALL", "C.UTF-8");
    qputenv("QTEST_DISABLE_STACK_DUMP", "1");
}

Sandbox::~Sandbox()
{
    endProcessesWith("XDG_RUNTIME_DIR=" + QFile::encodeName(path("run")));
    for (const auto &[variable, name] : Folders) {
        if (m_outer.contains(variable))
            qputenv(variable, QFile::encodeName(m_outer.value(variable)));
        else
            qunsetenv(variable);
    }
}

} // namespace test
