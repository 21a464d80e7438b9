#include "sandbox.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QThread>

#include <csignal>
#include <unistd.h>

namespace test {

namespace {
constexpr std::pair<const char *, const char *> Folders[] = {
    {"HOME", "home"},           {"XDG_CONFIG_HOME", "config"}, {"XDG_DATA_HOME", "data"}, {"XDG_CACHE_HOME", "cache"},
    {"XDG_RUNTIME_DIR", "run"},
};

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

// Not below $TMPDIR, which may be too long for a socket's path.
Sandbox::Sandbox()
    : m_root("/tmp/drov-XXXXXX")
{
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
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    for (const char *variable : {"LANGUAGE", "SESSION_MANAGER", "WAYLAND_DISPLAY", "XDG_CURRENT_DESKTOP",
                                 "XDG_SESSION_TYPE", "QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE", "QT_IM_MODULE"})
        qunsetenv(variable);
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
