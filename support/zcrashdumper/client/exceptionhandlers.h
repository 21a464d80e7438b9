#pragma once

#include "zcrashdumper/common/exceptionpointers.h"

namespace zcrashdumper {

/// Runs on the crashing thread, often in a signal handler, with errno as the crash left it. It is entered again when
/// it crashes itself.
using CrashEntry = void (*)(ExceptionPointers *exception, CrashType type);

/// Routes the fatal signals and std::terminate, which a pure virtual call ends in too, to \a entry. An overflow of the
/// calling thread's stack is caught as well. SIGINT and SIGTERM are left alone: they ask for an orderly quit.
void installExceptionHandlers(CrashEntry entry, bool catchNewFailures);

} // namespace zcrashdumper
