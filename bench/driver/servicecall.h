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

/// Microseconds, the median of round trips of 32 bytes over a bare local socket to an echoing peer.
double timeBareSocket(RunProcesses &processes);

/// Adds the cloud service's account "bench", starts the service and signs the account in to last. False when any
/// step fails.
bool signInToLast(RunProcesses &processes, const QString &programs);
/// The same for the account "benchpicture", whose picture is \a picture, a PNG file; \a sentNs, when given, takes the
/// monotonic time at which the sign-in was sent.
bool signInWithPicture(RunProcesses &processes, const QString &programs, const QString &picture,
                       qint64 *sentNs = nullptr);
/// Ends the login, also when no service runs, so that later starts take none up.
bool signOut(const QString &programs);

/// Stores a file of the home folder as a cloud file of the account signed in; the link that opens it, empty when the
/// service refuses.
QString putInCloud(const QString &programs, const QString &path);

/// Microseconds, the median of "getUnshownMsgFlag" calls to the cloud service, which the call starts, and their
/// replies, one after another over the service's channel.
double timeUnshownMsgFlag(RunProcesses &processes, const QString &programs);
