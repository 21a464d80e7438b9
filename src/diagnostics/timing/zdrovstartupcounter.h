#pragma once

#include <QtGlobal>

#include <chrono>

/// Times the stages of the start.
class ZDrovStartupCounter
{
public:
    static ZDrovStartupCounter *instance();

    /// When the launcher started the process; the clock's epoch when it did not say.
    static inline std::chrono::steady_clock::time_point s_tpBeginPerfCount;

    void recordStartupBegin();
    void recordPreReadTimeCost(qint64 cost);
    void recordAsNewInstWaitTimeCost(qint64 cost);
    void recordStartupEnd();
    void recordSplashShowTimeCost(qint64 milliseconds);
    void recordStartPageBegin();
    void recordStartPageEnd();
    /// Reports the timings of this run.
    void commit();
};
