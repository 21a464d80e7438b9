#pragma once

#include <QtGlobal>

#include <vector>

namespace perftime {

constexpr qint64 NanosecondsPerMs = 1'000'000;

/// An interval of the steady clock, in nanoseconds; 0 stands for a moment that has not come.
struct TimeRecord
{
    qint64 durationMs() const { return (end - begin) / NanosecondsPerMs; }
    bool isRunning() const { return begin > 0 && end <= 0; }
    bool isComplete() const { return begin > 0 && durationMs() > 0; }

    qint64 begin = 0;
    qint64 end = 0;
};

} // namespace perftime

/// An interval together with the part of it that the user spent in modal dialogs.
struct ZTimeRecord : perftime::TimeRecord
{
    qint64 modalBegin = 0;
    /// In milliseconds.
    qint64 modalTotal = 0;
};

using ZTimeRecords = std::vector<ZTimeRecord>;
