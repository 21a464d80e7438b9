#pragma once

class IZCrashNotify;

/// Called once, early in the entry.
void installCrashHandlers();

/// There is one receiver; null clears it.
void setCrashNotifyReceiver(IZCrashNotify *receiver);

/// Keeps the crash reporter from starting the program again after this run.
void clearRestartAfterCrash();
extern "C" bool _zdrov_IsRestartApp();
