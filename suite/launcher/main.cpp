// The program that users start. It loads the shell, offers it the host interface and runs it in this process.

#include "app/boot/hostinterface.h"
#include "os/programs.h"

#include <QLibrary>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    QLibrary shell(os::libraryPath("zdrovane"));
    shell.setLoadHints(QLibrary::PreventUnloadHint);
    const auto entry = reinterpret_cast<decltype(&xmain)>(shell.resolve("xmain"));
    if (!entry) {
        std::fprintf(stderr, "Ardo Rizoze cannot start: %s\n", qPrintable(shell.errorString()));
        return EXIT_FAILURE;
    }
    return entry(argc, argv, nullptr);
}
