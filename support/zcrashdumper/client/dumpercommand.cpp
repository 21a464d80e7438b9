#include "dumpercommand.h"

#include "os/descriptor.h"
#include "os/filemodes.h"
#include "os/process.h"
#include "util/system/sandboxscope.h"

#include <csignal>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zcrashdumper {
namespace {

constexpr int ExecFailedExitCode = 127;
constexpr size_t MaxEnvironmentEntries = 1024;

pid_t startProgram(const char *const *arguments)
{
    // The dumper starts the suite again, which must find the user's environment, not what this process set for itself.
    static char *environment[MaxEnvironmentEntries];
    char **const passed = os::childEnvironment(environment, MaxEnvironmentEntries) ? environment : environ;
    const zrtlite::sandbox::SandboxScope sandbox(zrtlite::sandbox::ISandboxManager::StartCrashDumper);
    // Unlike fork(), this takes none of the locks that the crashed code may hold.
    const pid_t child = _Fork();
    if (child == 0) {
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        os::restoreUserUmask();
        execve(arguments[0], const_cast<char *const *>(arguments), passed);
        _exit(ExecFailedExitCode);
    }
    return child;
}

} // namespace

DumperCommand::DumperCommand(const char *program, const ExceptionPointers *exception)
    : m_program(program)
{
    add("-pid=", getpid());
    add("-tid=", gettid());
    add("-exp=", reinterpret_cast<std::intptr_t>(exception));
}

void DumperCommand::add(const char *prefix, const char *value)
{
    if (m_count == MaxArguments)
        return;
    m_arguments[m_count].append(prefix);
    m_arguments[m_count++].append(value);
}

void DumperCommand::add(const char *prefix, qint64 value)
{
    FixedText<24> digits;
    digits.appendNumber(value);
    add(prefix, digits.data());
}

void DumperCommand::run() const
{
    const char *arguments[MaxArguments + 2] = {m_program};
    for (size_t index = 0; index < m_count; ++index)
        arguments[index + 1] = m_arguments[index].data();

    // Lets this process's descendants read its memory.
    prctl(PR_SET_PTRACER, getpid());
    if (const pid_t dumper = startProgram(arguments); dumper > 0)
        os::retryOnInterrupt([dumper] { return waitpid(dumper, nullptr, 0); });
}

} // namespace zcrashdumper
