#pragma once

#include "zcrashdumper/common/exceptionpointers.h"

#include <QStringList>

/// Works out, while the process is sound, all of the crash dumper's command line that does not depend on the crash.
void prepareCrashReporter(const QString &module, const QStringList &processArguments);

// Both may be called from a signal handler.

/// Leaves the thread's errno in the record, where launchCrashReporter() finds it.
void captureLastErrorHandler(zcrashdumper::ExceptionPointers *exception, int lastError);
/// Starts the crash dumper and waits until it has ended.
void launchCrashReporter(const zcrashdumper::ExceptionPointers *exception, bool restartApp);
