#include "fuzzsandbox.h"

#include "os/opener.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include <unistd.h>

namespace fuzz {
namespace {

constexpr std::pair<const char *, const char *> Folders[] = {
    {"HOME", "home"},           {"XDG_CONFIG_HOME", "config"}, {"XDG_DATA_HOME", "data"}, {"XDG_CACHE_HOME", "cache"},
    {"XDG_RUNTIME_DIR", "run"},
};

// What a desktop session gives the programs started in it besides the XDG_ variables: a harness run from a terminal on
// a desktop reaches neither its display nor its session, and takes none of its theme, style or input method.
constexpr char DesktopVariables[] = "DISPLAY XAUTHORITY WAYLAND_DISPLAY WAYLAND_SOCKET SESSION_MANAGER DESKTOP_SESSION "
                                    "AT_SPI_BUS_ADDRESS QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE QT_IM_MODULE";

void leaveTheDesktop()
{
    QByteArrayList leaving = QByteArray(DesktopVariables).split(' ');
    for (char **entry = environ; *entry; ++entry) {
        const QByteArray entryText(*entry);
        const QByteArray variable = entryText.left(entryText.indexOf('='));
        const bool ownFolder = std::any_of(std::begin(Folders), std::end(Folders),
                                           [&](const auto &folder) { return variable == folder.first; });
        if (variable.startsWith("XDG_") && !ownFolder)
            leaving << variable;
    }
    for (const QByteArray &variable : leaving)
        qunsetenv(variable.constData());
}

/// Warnings about damaged input are what a fuzzer provokes all the time; they would only slow it down.
void quietHandler(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(message));
        std::abort();
    }
}

} // namespace

// Not below $TMPDIR, which may be too long for a socket's path.
Sandbox::Sandbox()
    : m_root(std::make_unique<QTemporaryDir>("/tmp/drov-fuzz-XXXXXX"))
{
    if (!m_root->isValid()) {
        std::fprintf(stderr, "No temporary folder: %s\n", qUtf8Printable(m_root->errorString()));
        std::abort();
    }
    leaveTheDesktop();
    for (const auto &[variable, name] : Folders) {
        QDir().mkpath(path(name));
        QFile::setPermissions(path(name), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv(variable, QFile::encodeName(path(name)));
    }
    qputenv("LC_ALL", "C.UTF-8");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("DROV_FUZZ_VERBOSE"))
        qInstallMessageHandler(quietHandler);
    // What an input has the suite hand to the desktop goes nowhere.
    os::setOpener([](const QString &) { return true; });
}

Sandbox::~Sandbox() = default;

QString Sandbox::path(const QString &name) const
{
    return m_root->filePath(name);
}

void Sandbox::clear(const QString &name) const
{
    QDir folder(path(name));
    folder.removeRecursively();
    QDir().mkpath(folder.path());
}

Sandbox &initialise(const ApplicationMaker &makeApplication)
{
    // Destroyed at exit, and last, so that the folder goes with the process.
    static Sandbox sandbox;
    static int argc = 1;
    static char name[] = "ardooffice";
    static char *argv[] = {name, nullptr};
    // Never destroyed: the objects that harnesses keep for the whole run may need it until the end.
    static QCoreApplication *const application =
        makeApplication ? makeApplication(argc, argv) : new QCoreApplication(argc, argv);
    Q_UNUSED(application);
    return sandbox;
}

} // namespace fuzz
