#include "crashreporterlaunch.h"

#include "os/programs.h"
#include "util/system/sandboxscope.h"

#include <QFile>

#include <cerrno>
#include <charconv>
#include <climits>
#include <csignal>
#include <cstring>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

using zcrashdumper::ExceptionPointers;
using zrtlite::sandbox::ISandboxManager;
using zrtlite::sandbox::SandboxScope;

namespace {

constexpr std::uint32_t LastErrorMarker = 20111220;
enum RecordParameter { MarkerParameter = 12, LastErrorParameter, LastStatusParameter };
constexpr int MaxClientNameLength = 15;
constexpr int ExecFailedExitCode = 127;

// Fixed storage without destructors: a crash can come at any time, also while the process exits.
struct
{
    char program[PATH_MAX];
    char module[64];
    char clientName[64];
    int recoverDigit;
} prepared;

template <size_t Size>
void store(char (&buffer)[Size], const QString &text)
{
    qstrncpy(buffer, QFile::encodeName(text).constData(), Size);
}

// A switch with a number, made without allocating.
class NumberArgument
{
public:
    template <typename Number>
    NumberArgument(const char *name, Number value)
    {
        std::to_chars(stpcpy(m_text, name), std::end(m_text) - 1, value);
    }

    const char *text() const { return m_text; }

private:
    char m_text[48] = {};
};

int recoverDigitFrom(const QStringList &arguments)
{
    for (const QString &argument : arguments) {
        if (argument == "recover1" || argument == "recover2")
            return argument.back().digitValue();
    }
    return 0;
}

QString clientNameFrom(const QStringList &arguments)
{
    return arguments.value(1) == "/drovane" ? arguments.value(2).mid(1, MaxClientNameLength) : QString();
}

pid_t startProgram(const char *const *arguments)
{
    const SandboxScope sandbox(ISandboxManager::StartCrashDumper);
    // Unlike fork(), this takes none of the locks that the crashed code may hold.
    const pid_t child = _Fork();
    if (child == 0) {
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        execv(arguments[0], const_cast<char *const *>(arguments));
        _exit(ExecFailedExitCode);
    }
    return child;
}

} // namespace

void prepareCrashReporter(const QString &module, const QStringList &processArguments)
{
    store(prepared.program, os::programPath(os::Program::CrashDumper));
    store(prepared.module, "-module=" + module);
    store(prepared.clientName, "-clientname=" + clientNameFrom(processArguments));
    prepared.recoverDigit = recoverDigitFrom(processArguments);
    SandboxScope::prepare();
}

void captureLastErrorHandler(ExceptionPointers *exception, int lastError)
{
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
    const bool marked = record && record->parameters[MarkerParameter] == LastErrorMarker;

    const NumberArgument pid("-pid=", getpid());
    const NumberArgument thread("-tid=", gettid());
    const NumberArgument address("-exp=", reinterpret_cast<std::uintptr_t>(exception));
    const NumberArgument recover("-recover=", prepared.recoverDigit);
    const NumberArgument restart("-restartapp=", int(restartApp));
    const NumberArgument lastError("-le=", marked ? int(record->parameters[LastErrorParameter]) : -1);
    const NumberArgument lastStatus("lns=", marked ? int(record->parameters[LastStatusParameter]) : -1);
    const char *const arguments[] = {prepared.program, pid.text(),       thread.text(),     address.text(),
                                     "-callfrom=1",    recover.text(),   prepared.module,   prepared.clientName,
                                     restart.text(),   lastError.text(), lastStatus.text(), nullptr};

    // Lets this process's descendants read its memory.
    prctl(PR_SET_PTRACER, getpid());
    const pid_t dumper = startProgram(arguments);
    while (dumper > 0 && waitpid(dumper, nullptr, 0) < 0 && errno == EINTR) {
    }
}
