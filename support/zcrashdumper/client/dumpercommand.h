#pragma once

#include "zcrashdumper/common/exceptionpointers.h"
#include "zcrashdumper/common/fixedtext.h"

namespace zcrashdumper {

/// A start of the crash dumper for a crash of the calling thread. Made for signal handlers; SandboxScope::prepare()
/// must have been called before the crash.
class DumperCommand
{
public:
    /// Begins with -pid, -tid and -exp.
    DumperCommand(const char *program, const ExceptionPointers *exception);

    void add(const char *prefix, const char *value);
    void add(const char *prefix, qint64 value);

    /// Returns when the dumper has ended, or at once when it cannot be started.
    void run() const;

private:
    static constexpr size_t MaxArguments = 16;

    const char *const m_program;
    std::array<FixedText<320>, MaxArguments> m_arguments;
    size_t m_count = 0;
};

} // namespace zcrashdumper
