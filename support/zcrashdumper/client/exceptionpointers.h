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

struct ExceptionRecord
{
    std::uint32_t code;
    std::uint32_t parameterCount;
    void *faultAddress;
    std::array<std::uint32_t, 15> parameters;
};

/// Describes a crash. The crash dumper is given its address and reads it from the waiting process.
struct ExceptionPointers
{
    ExceptionRecord *record;
    ucontext_t *context;
};

} // namespace zcrashdumper
