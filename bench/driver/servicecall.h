#pragma once

#include <QString>

class RunProcesses;

/// Microseconds, the median of many round trips one after another.
struct RoundTrips
{
    double serviceCall = 0;
    double bareSocket = 0;
};

/// Serves the document-process service as the shell does, starts a document process on it and times a call with a
/// reply; then times the same with a bare local socket and an echoing peer.
RoundTrips measureRoundTrips(RunProcesses &processes, const QString &programs);
