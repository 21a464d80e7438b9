#include "sandbox.h"

#include <QDir>

namespace test {

namespace {
constexpr std::pair<const char *, const char *> Folders[] = {
    {"HOME", "home"},           {"XDG_CONFIG_HOME", "config"}, {"XDG_DATA_HOME", "data"}, {"XDG_CACHE_HOME", "cache"},
    {"XDG_RUNTIME_DIR", "run"},
};
}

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
    for (const auto &[variable, name] : Folders) {
        if (m_outer.contains(variable))
            qputenv(variable, QFile::encodeName(m_outer.value(variable)));
        else
            qunsetenv(variable);
    }
}

} // namespace test
