#pragma once

/// Called once, early in the entry.
void installCrashHandlers();

/// Keeps the crash reporter from starting the program again after this run.
void clearRestartAfterCrash();
