// Installs the shell's crash handling and crashes in the way that its last argument names; with "flags" it prints the
// flags that steer it instead, with "logged" it logs two lines before it crashes, with "setting" it changes a setting.

#include "diagnostics/crash/crashflags.h"
#include "diagnostics/crash/crashhandlers.h"
#include "diagnostics/crash/izcrashnotify.h"
#include "dozovov/core/zxloggerlite.h"
#include "os/registry.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include <unistd.h>

namespace {

std::string way;

struct Receiver final : IZCrashNotify
{
    qint32 CrashNotify() override
    {
        std::puts("notified");
        std::fflush(stdout);
        if (way == "twice")
            std::raise(SIGSEGV);
        while (way == "hang")
            pause();
        return 0;
    }
};

int overflow(int depth)
{
    volatile char frame[1024] = {};
    return depth < 0 ? 0 : overflow(depth + 1) + frame[0];
}

} // namespace

int main(int argc, char **argv)
{
    way = argv[argc - 1];
    if (way == "flags") {
        std::printf("%d %d\n", crashDumperClientEnabled("drovane"), vehLastErrorEnabled("drovane"));
        return 0;
    }
    Receiver receiver;
    installCrashHandlers();
    setCrashNotifyReceiver(&receiver);

    errno = ENOENT;
    if (way == "banned")
        clearRestartAfterCrash();
    if (way == "abort")
        std::abort();
    if (way == "terminate")
        std::terminate();
    // Crash\Before is 0, then 1 once a line asks, stored by the settings' own thread, and the program crashes at once.
    if (way == "setting") {
        os::Registry::storeInBackground(true);
        os::Registry settings(os::Hive::User, "Crash");
        settings.setValue("Before", 0);
        std::puts("ready");
        std::fflush(stdout);
        std::getchar();
        settings.setValue("Before", 1);
    }
    if (way == "logged") {
        ZxLoggerLite::writeInfo("peer", "the log is open");
        ZxLoggerLite::writeInfo("peer", "the last line before the crash");
    }
    return way == "overflow" ? overflow(0) : std::raise(SIGSEGV);
}
