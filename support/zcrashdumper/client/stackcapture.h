#pragma once

#include "zcrashdumper/common/exceptionpointers.h"

namespace zcrashdumper {

/// Adds the calling thread's stack to the crash, as far as it can be walked. May be called from a signal handler.
void captureStack(ExceptionPointers *exception);

} // namespace zcrashdumper
