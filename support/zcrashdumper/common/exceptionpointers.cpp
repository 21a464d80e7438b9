#include "exceptionpointers.h"

#include <csignal>

namespace zcrashdumper {
namespace {

struct CrashKind
{
    std::uint32_t code;
    const char *name;
    int exitCode;
};

// A fault exits with 128 plus its signal, as a command shell would report it; the others with 192 plus their number.
constexpr CrashKind CrashKinds[] = {
    {SIGBUS, "SIGBUS", 135},
    {SIGFPE, "SIGFPE", 136},
    {SIGSEGV, "SIGSEGV", 139},
    {TerminateCrash, "terminate", 193},
    {OperatorNewCrash, "out of memory", 197},
    {AbortCrash, "SIGABRT", 198},
    {IllegalInstructionCrash, "SIGILL", 200},
};

CrashKind kindOf(std::uint32_t code)
{
    for (const CrashKind &kind : CrashKinds) {
        if (kind.code == code)
            return kind;
    }
    return {code, "unknown", 255};
}

} // namespace

const char *crashName(std::uint32_t code)
{
    return kindOf(code).name;
}

int exitCodeFor(std::uint32_t code)
{
    return kindOf(code).exitCode;
}

} // namespace zcrashdumper
