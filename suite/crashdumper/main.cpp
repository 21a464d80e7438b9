// Writes the report of a crashed process and starts the suite again. See docs/crashes.md for its forms.

#include "crashreport.h"
#include "dumpserver.h"
#include "os/filemodes.h"
#include "os/process.h"
#include "restart.h"
#include "zcrashdumper/common/commandline.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <csignal>
#include <cstdio>

#include <unistd.h>

namespace {

using Switches = QMap<QString, QString>;

constexpr int UsageExitCode = 2;
// The crashed process waits for this one without a limit of its own.
constexpr unsigned DumpTimeoutSeconds = 120;

// Drops the leading hyphens and splits at the first '=': "--restart-after=4321" gives
// "restart-after" and "4321", and "-a=b=c" gives "a" and "b=c". A switch without '=' gets an empty
// value, and of duplicates the last one counts.
Switches parseSwitches(const QStringList &arguments)
{
    static const QRegularExpression hyphens("^-+");
    Switches switches;
    for (const QString &argument : arguments)
        switches.insert(argument.section(u'=', 0, 0).remove(hyphens), argument.section(u'=', 1));
    return switches;
}

int printUsage()
{
    std::fputs("zcrashdumper is started by the suite's programs when they crash.\n", stderr);
    return UsageExitCode;
}

// Takes the switches it knows out of its own copy of the map, so that whatever is left over
// becomes the details of the report.
int dumpOnce(Switches switches)
{
    Crash crash;
    crash.pid = switches.take("pid").toLongLong();
    if (!os::isProcessAlive(crash.pid))
        return printUsage();
    crash.threadId = switches.take("tid").toLongLong();
    // Parsed as decimal; a value written with 0x would come out as 0.
    crash.exceptionAddress = switches.take("exp").toULongLong();
    crash.module = switches.take("module");
    crash.restart = switches.take("restartapp") == "1";
    // Not every caller passes it, and taking it for 0 would restart without end.
    crash.recoverDigit = switches.contains("recover")
                             ? switches.take("recover").toInt()
                             : zcrashdumper::recoverDigitFromCommandLine(os::processArguments(crash.pid));
    crash.details = switches;

    // An ignored signal stays ignored across exec, and the alarm would then pass without effect.
    // The default action ends this process, which frees the one that waits for it.
    std::signal(SIGALRM, SIG_DFL);
    alarm(DumpTimeoutSeconds);
    // Goes before the report, so that a restart is arranged even if the alarm cuts the writing
    // short. The helper it starts waits for the crashed process to end.
    scheduleRestart(crash);
    return writeCrashReport(crash) ? EXIT_SUCCESS : EXIT_FAILURE;
}

// The client data holds four hexadecimal descriptor numbers in the order of the enum: "3,4,5,a"
// means pipe 3, process 4, request event 5 and completed event 10. The pid, in contrast, is
// decimal.
int serve(const Switches &switches)
{
    enum { Pipe, Process, RequestEvent, CompletedEvent, Count };
    const QStringList numbers = switches["initial-client-data"].split(u',');
    const int pid = switches["start-pid"].toInt();
    if (numbers.size() != Count || pid <= 0)
        return printUsage();
    const auto inherited = [&](int index) { return os::Descriptor(numbers[index].toInt(nullptr, 16)); };
    DumpServer(inherited(Pipe), {pid, inherited(Process), {inherited(RequestEvent), inherited(CompletedEvent)}}).run();
    return EXIT_SUCCESS;
}

} // namespace

int main(int argc, char **argv)
{
    os::keepCreatedFilesPrivate();
    const QCoreApplication application(argc, argv);
    const Switches switches = parseSwitches(application.arguments().mid(1));
    if (switches.contains("run-as-server"))
        return serve(switches);
    // This is the form that scheduleRestart() starts, with both switches set.
    if (switches.contains("restart-after"))
        return restartAfter(switches["restart-after"].toLongLong(), switches["recover"].toInt()) ? EXIT_SUCCESS
                                                                                                 : EXIT_FAILURE;
    return dumpOnce(switches);
}
