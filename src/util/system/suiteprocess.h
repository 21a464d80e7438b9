#pragma once

#include <QString>

// Whether the id belongs to a running program of the suite. With openOnly, a process that may not be inspected, such as
// another user's, does not count.
bool isSuiteProcessAlive(qint64 pid, bool openOnly);

QString archNameX64();

// Tells the error reporter, if it is loaded, that the run has come to an orderly end.
void notifyCrashReporterTerm(bool eventLoopEntered);
