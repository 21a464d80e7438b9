// Runs the crash-dumper client with the options that its arguments name, prints the client's events and obeys the
// commands on its input.

#include "os/registry.h"
#include "zcrashdumper/client/zcrashdumperclient.h"
#include "zcrashdumper/client/zcrashinfo.h"
#include "zrt/sandbox.h"

#include <QCoreApplication>

#include <csignal>
#include <iostream>
#include <thread>

using namespace zcrashdumper;

namespace {

void say(const std::string &line)
{
    // The line and its newline go out as one string and are flushed at once, so a reader on the
    // pipe has the whole line even if the process dies right after.
    std::cout << line + '\n' << std::flush;
}

// Compares whole arguments and needs the application object, so main creates that before the Host,
// whose fields call this.
bool has(const char *argument)
{
    return QCoreApplication::arguments().contains(argument);
}

struct Host : ZDefaultCrashDumperClientDelegate
{
    bool beforeDump(ExceptionPointers *, bool) override { return handles; }
    bool isRestartApp() override { return false; }
    int getProcessStage() override { return 4; }

    void afterDump(ExceptionPointers *, bool) override
    {
        say("dumped");
        // SIGBUS differs from the SIGSEGV of the first fault, so the exit code tells which of the
        // two ended the process.
        if (faultsAgain)
            std::raise(SIGBUS);
    }

    void postEvent(const std::string &name, const EventFields &fields) override
    {
        std::string line = name;
        for (const auto &[key, value] : fields)
            line += ' ' + key + '=' + value;
        say(line);
    }

    const bool handles = has("handles");
    const bool faultsAgain = has("faultsAgain");
};

[[gnu::noinline]] void writeToNowhere()
{
    // The pointer itself is volatile too, so the compiler cannot take it for null and drop the
    // write.
    volatile int *volatile nowhere = nullptr;
    *nowhere = 1;
}

void faultOnTwoThreads()
{
    // Detached, since destroying a joinable thread would call std::terminate.
    std::thread(writeToNowhere).detach();
    writeToNowhere();
}

[[gnu::noinline]] int overflowStack(int depth)
{
    // Each depth takes at least 1 KiB of stack, and adding frame[0] after the inner call keeps the
    // recursion from becoming a loop.
    volatile char frame[1024] = {};
    return depth < 0 ? 0 : overflowStack(depth + 1) + frame[0];
}

[[gnu::noinline]] void allocateTooMuch()
{
    // 2^60 bytes is more than the system can give, so operator new throws std::bad_alloc, which
    // obey does not catch.
    [[maybe_unused]] void *volatile block = ::operator new(size_t(1) << 60);
}

void obey(const std::string &command)
{
    if (command == "server")
        say(std::to_string(crashInfo()->serverPid));
    else if (command == "fault")
        writeToNowhere();
    else if (command == "threads")
        faultOnTwoThreads();
    else if (command == "overflow")
        overflowStack(0);
    else if (command == "new")
        allocateTooMuch();
    else if (command == "terminate")
        std::terminate();
    else if (command == "raise" && std::raise(SIGSEGV) == 0)
        say("survived");
    // Crash\Before is 0, then 1 stored by the settings' own thread, after which the program faults at once.
    else if (command == "stored setting") {
        os::Registry::storeInBackground(true);
        say(os::Registry(os::Hive::User, "Crash").setValue("Before", 0) ? "stored" : "kept");
    } else if (command == "setting and fault") {
        os::Registry(os::Hive::User, "Crash").setValue("Before", 1);
        writeToNowhere();
    }
}

} // namespace

int main(int argc, char **argv)
{
    const QCoreApplication application(argc, argv);
    // Static, so that the delegate to which the options point outlives main's locals.
    static Host host;
    ZCrashDumperClientOptions options;
    options.captureMethod = has("v2") ? ExceptionCaptureMethod::V2 : ExceptionCaptureMethod::V1;
    options.serverEnabled = has("server");
    options.serverPath = has("foreign") ? "/bin/true" : "";
    options.catchNewFailures = options.sandboxInfo = options.clientName = options.processStage = true;
    options.delegate = &host;
    zrt::sandbox::noteIntercept("write", "/etc/some file.conf");
    say("ready " + std::to_string(ZCrashDumperClient::initialize(options)));

    // The end of the input ends the loop and so the program, with exit code 0.
    for (std::string command; std::getline(std::cin, command);)
        obey(command);
}
