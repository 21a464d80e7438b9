#pragma once

#include <array>
#include <cstdint>

#include <ucontext.h>

namespace zcrashdumper {

/// The codes of crashes that are no hardware fault. A hardware fault has its signal's number as its code.
enum SyntheticCrashCode : std::uint32_t {
    TerminateCrash = 0xE00D0001,
    OperatorNewCrash = 0xE00D0005,
    AbortCrash = 0xE00D0006,
    IllegalInstructionCrash = 0xE00D0008,
};

enum class CrashType : std::int32_t { HardwareFault = 0, Synthetic = 1 };

/// "SIGSEGV", "terminate" and so on.
const char *crashName(std::uint32_t code);
/// What stands for a crash code in the eight bits of an exit status.
int exitCodeFor(std::uint32_t code);

struct ExceptionRecord
{
    std::uint32_t code;
    std::uint32_t parameterCount;
    void *faultAddress;
    std::array<std::uint32_t, 15> parameters;
};

/// The crashing thread's calls, innermost first. Each address lies inside the faulting or calling instruction.
struct CapturedStack
{
    std::uint32_t count;
    std::array<std::uintptr_t, 128> frames;
};

/// Describes a crash. The crash dumper is given its address and reads it from the waiting process.
struct ExceptionPointers
{
    ExceptionRecord *record;
    ucontext_t *context;
    CapturedStack *stack = nullptr;
};

} // namespace zcrashdumper
