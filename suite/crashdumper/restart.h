#pragma once

#include "crash.h"

/// Leaves a process behind that calls restartAfter(), if the crash asks for a restart and has one left.
void scheduleRestart(const Crash &crash);

/// Starts the launcher once the crashed process has gone. Sooner, the new shell would take it for a running one.
bool restartAfter(qint64 crashedPid, int recoverDigit);
