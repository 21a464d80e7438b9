// The program that users start. It loads the shell, offers it the host interface and runs it in this process.
// As `ardo Run <library> <entry> [argument...]` it runs an entry of another of the suite's libraries instead.

#include "app/boot/hostinterface.h"
#include "os/programs.h"
#include "zrt/zlibrary.h"

#include <QFile>
#include <QLibrary>

#include <cstdio>
#include <cstdlib>

namespace {

enum RunArgument { RunKeyword = 1, RunLibrary, RunEntry, FirstEntryArgument };

int fail(const QString &reason)
{
    std::fprintf(stderr, "Ardo Rizoze cannot start: %s\n", qPrintable(reason));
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

int runShell(int argc, char **argv)
{
    QLibrary shell(os::libraryPath("zdrovane"));
    shell.setLoadHints(QLibrary::PreventUnloadHint);
    const auto entry = reinterpret_cast<decltype(&xmain)>(shell.resolve("xmain"));
    return entry ? entry(argc, argv, nullptr) : fail(shell.errorString());
}

} // namespace

int main(int argc, char **argv)
{
    const bool runsEntry = argc >= FirstEntryArgument && qstrcmp(argv[RunKeyword], "Run") == 0;
    return runsEntry ? runLibraryEntry(argc, argv) : runShell(argc, argv);
}
