#pragma once

#include "crash.h"

/// Writes the signal, the stack and the modules to a new file in the user's "crashes" folder.
bool writeCrashReport(const Crash &crash);
