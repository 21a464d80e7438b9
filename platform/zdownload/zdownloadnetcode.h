#pragma once

#include <functional>

class QObject;
class QString;
class ZDownloadErrorInfo;
class ZDownloadParams;

/// Where a transfer reports. Each is called from the event loop of the thread that started the transfer.
struct ZDownloadTransferCalls
{
    /// The total is 0 while unknown.
    std::function<void(qint64 total, qint64 received)> progress;
    std::function<void(const QString &path)> success;
    std::function<void(const ZDownloadErrorInfo &error)> error;
};

/// The transfer over Qt's network library, in a library of its own: the first task that is made loads it, so that
/// a process that downloads nothing never maps Qt Network. What it offers is this table, which its entry point
/// returns.
struct ZDownloadNetCode
{
    /// Starts fetching on the calling thread, which runs an event loop. After any number of progress calls comes
    /// exactly one of success and error, never from inside this call. The timeout, in seconds, ends a transfer that
    /// receives nothing for so long; 0 keeps Qt's default.
    QObject *(*start)(const ZDownloadParams &params, int timeoutSeconds, const ZDownloadTransferCalls &calls);
    /// Stops a transfer that has not ended, at once: no further calls, and the partial file is gone. The transfer
    /// object is the caller's to delete, which it may be only once it has ended or been aborted.
    void (*abort)(QObject *transfer);
};

inline constexpr char ZDownloadNetLibrary[] = "zdownloadnet";
inline constexpr char ZDownloadNetCodeEntry[] = "zdownloadNetCode";
