#pragma once

#include <QtGlobal>

/// Times the stages of the start.
class ZDrovStartupCounter
{
public:
    static ZDrovStartupCounter *instance();

    void recordStartupBegin();
    void recordStartupEnd();
    void recordSplashShowTimeCost(qint64 milliseconds);
    void recordStartPageBegin();
    void recordStartPageEnd();
    /// Reports the timings of this run.
    void commit();
};
