// The program that users start. It loads the shell, offers it the host interface and runs it in this process.
// As `ardo Run <library> <entry> [argument...]` it runs an entry of another of the suite's libraries instead, and as
// `ardo Run -User=Admin <program> [argument...]` it starts one of the suite's programs for an elevated request: the
// desktop grants no added rights, so the program starts as any safe start would, and the exit code tells whether it
// did.

#include "app/boot/dpitarget.h"
#include "app/boot/hostinterface.h"
#include "launcherhost/documentprestart.h"
#include "os/filemodes.h"
#include "os/paths.h"
#include "os/process.h"
#include "os/programs.h"
#include "os/quitsignalwatcher.h"
#include "os/x11/display.h"
#include "os/x11/startupnotification.h"
#include "os/x11/toolkitopengl.h"
#include "zrt/dirs.h"
#include "zrt/installlayout.h"
#include "zrt/product.h"
#include "zrt/zlibrary.h"
#include "zrt/zprocess.h"

#include <QFile>
#include <QFileInfo>
#include <QLibrary>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

enum RunArgument { RunKeyword = 1, RunLibrary, RunEntry, FirstEntryArgument };
// `Run -User=Admin` takes the program where a library would stand.
enum ElevatedRunArgument { ElevatedUser = RunLibrary, ElevatedProgram, FirstProgramArgument };
constexpr char ElevatedUserSwitch[] = "-User=Admin";

int fail(const QString &reason)
{
    std::fprintf(stderr, "ARDO Office cannot start: %s\n", qPrintable(reason));
    return EXIT_FAILURE;
}

int runLibraryEntry(int argc, char **argv)
{
    zrt::zsafe::ZLibrary library(QFile::decodeName(argv[RunLibrary]));
    if (!library.loadPlugin())
        return fail(library.errorString());
    const auto entry = library.resolve<int(int, char **)>(argv[RunEntry]);
    if (!entry)
        return fail(QString("%1 has no entry %2").arg(library.fileName(), argv[RunEntry]));
    return entry(argc - FirstEntryArgument, argv + FirstEntryArgument);
}

int runElevated(int argc, char **argv)
{
    QStringList arguments;
    for (int i = FirstProgramArgument; i < argc; ++i)
        arguments << QFile::decodeName(argv[i]);
    const QString program = QFile::decodeName(argv[ElevatedProgram]);
    if (!zrt::zsafe::ZProcess::StartDetach(program, arguments))
        return fail(QString("%1 may not be started").arg(program));
    return EXIT_SUCCESS;
}

bool isElevatedRun(int argc, char **argv)
{
    return argc > ElevatedProgram && qstricmp(argv[ElevatedUser], ElevatedUserSwitch) == 0;
}

/// In independent mode a shell serves the one application that its command line names, and learns of it from here.
void nameServedApplication(int argc, char **argv)
{
    const QStringList switches{"/ardo", "/calq", "/slyd", "/pdf", "/ofd", "/flow", "/mind"};
    for (int i = 1; i < argc; ++i) {
        const QString argument = QFile::decodeName(argv[i]).toLower();
        if (switches.contains(argument) && zrt::product::isIndependentMode()) {
            IZHostInterface *host = nullptr;
            GetHostInterface(&host);
            host->bootAccelerator()->setParameter(LauncherParameter::PrestartedApp, argument.mid(1));
            return;
        }
    }
}

/// The document of a first launch opens sooner when its process starts while the shell loads, not after.
void prestartDocument(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QFile::decodeName(argv[i]);
    const QString application = DocumentPrestart::applicationFor(arguments);
    // In independent mode each application has a shell of its own, which starts its documents itself.
    if (application.isEmpty() || DocumentPrestart::shellRuns() || zrt::product::isIndependentMode())
        return;
    // The process draws at the scale of the shell, which would only set it after the process has started.
    DpiTarget::apply();
    IZHostInterface *host = nullptr;
    GetHostInterface(&host);
    DocumentPrestart::start(*host->bootAccelerator(), application);
}

/// In an installation laid out for updates the version that `current` names is the one that starts. A launcher of
/// another version, such as the one that a desktop entry made before an update names, runs the current one's in its
/// place, with the same arguments; when it cannot, it says why and goes on as the version that it is.
void handOverToCurrentVersion(int argc, char **argv)
{
    const zrt::install::Layout &layout = zrt::install::layout();
    if (!layout.isUpdatable())
        return;
    const QString current = QFileInfo(layout.currentLink()).canonicalFilePath();
    if (!current.isEmpty() && current == QFileInfo(layout.prefix).canonicalFilePath())
        return;
    const QString launcher = zrt::dirs::launchExePath();
    QString why = layout.currentLink() + " names no installed version";
    if (!current.isEmpty()) {
        // A program may be started with no arguments at all, not even its name.
        os::replaceProgram(launcher, argc > 0 ? argv + 1 : argv);
        why = QString::fromLocal8Bit(std::strerror(errno));
    }
    std::fprintf(stderr, "ARDO Office cannot start the current version, %s: %s. %s starts instead.\n",
                 qPrintable(launcher), qPrintable(why), qPrintable(layout.prefix));
}

int runShell(int argc, char **argv)
{
    if (const QString problem = os::displayProblem(argc, argv); !problem.isEmpty())
        return fail(problem);
    nameServedApplication(argc, argv);
    prestartDocument(argc, argv);
    QLibrary shell(os::libraryPath("zdrovane"));
    shell.setLoadHints(QLibrary::PreventUnloadHint);
    const auto entry = reinterpret_cast<decltype(&xmain)>(shell.resolve("xmain"));
    return entry ? entry(argc, argv, nullptr) : fail(shell.errorString());
}

} // namespace

int main(int argc, char **argv)
{
    // First of all, so that the current version starts with the environment and the signal mask that this got.
    handOverToCurrentVersion(argc, argv);
    // After the hand-over, which passes on the umask that this got.
    os::keepCreatedFilesPrivate();
    const bool runsEntry = argc >= FirstEntryArgument && qstrcmp(argv[RunKeyword], "Run") == 0;
    // Before any thread, which may read the environment. What runs in this process draws without OpenGL.
    os::declineToolkitOpenGl();
    if (!runsEntry) {
        // Nothing is open yet that a quit could lose, so one asked for while the shell loads ends it in order once it
        // runs.
        os::QuitSignalWatcher::holdSignals();
        // Before the shell starts a thread or the process of a document, which would inherit it.
        os::takeStartupId();
    }
    os::provideRuntimeDir();
    if (runsEntry && isElevatedRun(argc, argv))
        return runElevated(argc, argv);
    return runsEntry ? runLibraryEntry(argc, argv) : runShell(argc, argv);
}
