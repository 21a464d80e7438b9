#pragma once

#include <QString>

namespace os {

// Milliseconds since the system started, time spent suspended included.
qint64 tickCount();
// When the system started, in seconds since 1970, as the kernel records it; 0 when unknown.
qint64 bootTime();
// The tick count at which the process started; -1 when there is no such process.
qint64 processStartTick(qint64 pid);
// The local time now, to the millisecond, as Qt::ISODateWithMs writes it ("2024-05-17T09:03:41.250"). Cheaper than
// the toolkit's local time, for the log, which writes it on every line.
QString localTimeStamp();

// In bytes; 0 when unknown.
struct MemoryStatus
{
    quint64 totalPhysical = 0;
    // What programs can have without swapping, which is more than the free memory.
    quint64 availablePhysical = 0;
    quint64 totalSwap = 0;
    quint64 availableSwap = 0;

    int loadPercent() const;
};

struct ProcessMemory
{
    quint64 resident = 0;
    quint64 peakResident = 0;
    // Memory that no file backs, resident or swapped out.
    quint64 privateBytes = 0;
    quint64 virtualSize = 0;
};

MemoryStatus memoryStatus();
ProcessMemory processMemory(qint64 pid);

// The user whose rights the process has (its effective user id).
quint32 userId();

// The kernel's id of the calling thread.
qint64 currentThreadId();

// Asks the kernel to read the file into its cache, without waiting for that.
bool prefetchFile(const QString &path);

} // namespace os
