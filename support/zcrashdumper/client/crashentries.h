#pragma once

#include "zcrashdumper/common/exceptionpointers.h"

namespace zcrashdumper {

// Both end the process, unless the host says that it has handled the crash.

/// V1: asks the server, and starts the crash dumper when that fails.
void handleCrash(ExceptionPointers *exception, CrashType type);
/// V2: always starts the crash dumper.
void handleCrashDirect(ExceptionPointers *exception, CrashType type);

} // namespace zcrashdumper
