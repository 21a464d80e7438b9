/*
 * Answers questions about the edition and the machine from the deployment's switches and from the
 * hardware. The switches are asked on each call, while the verdict on performance is reached once
 * and kept.
 */
#include "edition.h"

#include "zrt/info.h"
#include "zrt/zcmc.h"

#include <QThread>

namespace dozovov {

bool isSupported(quint64 features)
{
    // Base 0 lets the prefix decide: "0x88" and "136" are the same number, and either one supports
    // FeatureEnterprise (0x8) and FeaturePrivateDeployment (0x80). A missing or malformed number
    // reads as 0, which supports nothing.
    constexpr int BaseFromPrefix = 0;
    return zrt::zcmc::value("EditionFeatures", "flags").toULongLong(nullptr, BaseFromPrefix) & features;
}

OSVersion getOSVersion()
{
    return OSVersionLatest;
}

bool isLowPerformanceMachine()
{
    static const bool isLow = [] {
        constexpr int MinCores = 2;
        constexpr quint64 MinMemoryMb = 3 * 1024;
        // Starting at the minimum means that if the query leaves the value untouched, memory alone
        // does not make the machine count as slow.
        quint64 totalMb = MinMemoryMb;
        zrt::sysinfo::GetMemoryInfo(nullptr, &totalMb);
        return QThread::idealThreadCount() < MinCores || totalMb < MinMemoryMb;
    }();
    return isLow;
}

bool isFoldablePC()
{
    return zrt::zcmc::support("FoldablePC");
}

bool isTabletDeviceOrPcModeOnPhone()
{
    return zrt::zcmc::support("TabletDevice");
}

} // namespace dozovov
