#include "ztracememorygate.h"

#include "diagnostics/trace/ztracefiles.h"
#include "os/systeminfo.h"

#include <atomic>

namespace {

constexpr quint64 BytesPerMiB = 1024 * 1024;

std::atomic<quint64> minAvailable{0};
std::atomic<quint64> minTotal{0};
std::atomic<bool> thresholdsKnown{false};

void loadThresholdsOnce()
{
    if (thresholdsKnown)
        return;
    quint64 available = 0;
    quint64 total = 0;
    if (readTraceMemoryThresholds(available, total)) {
        minAvailable = available;
        minTotal = total;
    }
    thresholdsKnown = true;
}

} // namespace

ZTraceMemoryGate traceMemoryGate()
{
    loadThresholdsOnce();
    ZTraceMemoryGate gate;
    gate.minAvailable = minAvailable;
    gate.minTotal = minTotal;

    const os::MemoryStatus status = os::memoryStatus();
    if (status.totalPhysical == 0) {
        gate.reason = ZTraceMemoryGate::StatusUnknown;
        return gate;
    }
    gate.availablePhysical = status.availablePhysical;
    gate.totalPhysical = status.totalPhysical;
    if (gate.availablePhysical < gate.minAvailable)
        gate.reason = ZTraceMemoryGate::AvailableTooLow;
    else if (gate.totalPhysical < gate.minTotal)
        gate.reason = ZTraceMemoryGate::TotalTooLow;
    gate.allowed = gate.reason == ZTraceMemoryGate::Allowed;
    return gate;
}

bool traceMemoryGateAllows()
{
    // This is asked before every span, so the kernel is left alone when its answer cannot matter.
    loadThresholdsOnce();
    return (minAvailable == 0 && minTotal == 0) || traceMemoryGate().allowed;
}

void traceSetMemoryThresholds(qint32 minAvailableMiB, qint32 minTotalMiB)
{
    minAvailable = quint64(qMax(minAvailableMiB, 0)) * BytesPerMiB;
    minTotal = quint64(qMax(minTotalMiB, 0)) * BytesPerMiB;
    thresholdsKnown = true;
    writeTraceMemoryThresholds(minAvailable, minTotal);
}
