// The program that users start. It loads the shell, offers it the host interface and runs it in this process.

#include "app/boot/hostinterface.h"
#include "os/programs.h"

#include <QLibrary>

#include <cstdio>
#include <cstdlib>

namespace {

/// Gives no records and no settings, so the shell parses the command line and hands over by itself.
class Host final : public IZHostInterface, public IZHostStartupInfoProvider
{
public:
    IZHostStartupInfoProvider *startupInfoProvider() override { return this; }

    ZDrovHostStartupInfo *startupInfo() override { return nullptr; }
    const ZDrovHostLaunchInfo *launchInfo() const override { return nullptr; }
    QString value(const QString &) const override { return {}; }
    // A window may still refuse to close, so nothing is torn down here.
    void notifyShellQuitting() override {}
};

} // namespace

void GetHostInterface(IZHostInterface **host)
{
    static Host instance;
    *host = &instance;
}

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
