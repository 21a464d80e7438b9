/*
 * Builds the crash dumper's command line in two phases. prepareCrashReporter() puts the texts
 * known beforehand into fixed storage, so that launchCrashReporter() has to add little more than
 * values from the exception record. Between the two, captureLastErrorHandler() may mark that
 * record with the last error, which reaches the command line only if the marking comes before the
 * launch.
 */
#include "crashreporterlaunch.h"

#include "os/programs.h"
#include "util/system/sandboxscope.h"
#include "zcrashdumper/client/dumpercommand.h"
#include "zcrashdumper/common/commandline.h"
#include "zcrashdumper/common/fixedtext.h"

using namespace zcrashdumper;

namespace {

constexpr std::uint32_t LastErrorMarker = 20111220;
enum RecordParameter { MarkerParameter = 12, LastErrorParameter, LastStatusParameter };
constexpr int MaxClientNameLength = 15;

// Fixed storage without destructors: a crash can come at any time, also while the process exits.
struct
{
    PathText program;
    NameText module;
    NameText clientName;
    int recoverDigit;
} prepared;

} // namespace

void prepareCrashReporter(const QString &module, const QStringList &processArguments)
{
    prepared.program.assign(os::programPath(os::Program::CrashDumper));
    prepared.module.assign(module);
    prepared.clientName.assign(clientNameFromCommandLine(processArguments).left(MaxClientNameLength));
    prepared.recoverDigit = recoverDigitFromCommandLine(processArguments);
    zrtlite::sandbox::SandboxScope::prepare();
}

void captureLastErrorHandler(ExceptionPointers *exception, int lastError)
{
    // Slots 12 to 14 are borrowed for the marker and the two values. A record with 12 parameters
    // fills slots 0 to 11 and still leaves them free; one with 13 or more is left untouched.
    if (!exception || !exception->record || exception->record->parameterCount > MarkerParameter)
        return;
    auto &parameters = exception->record->parameters;
    parameters[MarkerParameter] = LastErrorMarker;
    parameters[LastErrorParameter] = lastError;
    parameters[LastStatusParameter] = 0;
}

void launchCrashReporter(const ExceptionPointers *exception, bool restartApp)
{
    const auto *record = exception ? exception->record : nullptr;
    // The marker tells borrowed slots from ordinary ones; without it, -1 is passed for both
    // values.
    const bool marked = record && record->parameters[MarkerParameter] == LastErrorMarker;

    DumperCommand command(prepared.program.data(), exception);
    command.add("-callfrom=", 1);
    command.add("-recover=", prepared.recoverDigit);
    command.add("-module=", prepared.module.data());
    command.add("-clientname=", prepared.clientName.data());
    command.add("-restartapp=", restartApp);
    command.add("-le=", marked ? int(record->parameters[LastErrorParameter]) : -1);
    command.add("lns=", marked ? int(record->parameters[LastStatusParameter]) : -1);
    command.run();
}
