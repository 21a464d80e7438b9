#pragma once

#include <QtGlobal>

// Keeps tracing off on a machine that is short of memory. Sizes are in bytes; a threshold of 0 is none.
struct ZTraceMemoryGate
{
    enum Reason : qint32 { Allowed = 0, AvailableTooLow = 1, TotalTooLow = 2, StatusUnknown = 3 };

    bool allowed = true;
    Reason reason = Allowed;
    quint64 availablePhysical = 0;
    quint64 totalPhysical = 0;
    quint64 minAvailable = 0;
    quint64 minTotal = 0;
};

ZTraceMemoryGate traceMemoryGate();
bool traceMemoryGateAllows();

// Holds for this process at once and for later ones through a file. A value that is not positive turns its check off.
void traceSetMemoryThresholds(qint32 minAvailableMiB, qint32 minTotalMiB);
