#pragma once

#include "dozovov/stats/zdcinfoc.h"
#include "zrt/settings.h"
#include "ztimerecord.h"

#include <optional>

struct PercentileRow
{
    QString fieldName;
    QString settingsKey;
};

/// One run's share of the daily report on repeated timings. The durations gather in the settings; the first run a day
/// after the last report posts their percentiles and starts the lists afresh.
class PercentileReport
{
public:
    PercentileReport();

    void add(const PercentileRow &row, const ZTimeRecords &records);
    void finish();

private:
    /// A duration and the time spent in modal dialogs during it, in milliseconds.
    using Samples = std::vector<std::pair<int, int>>;

    bool isDue() const;
    void store(const QString &key, QStringList durations, QStringList modalTimes, const Samples &samples);
    void aggregate(const PercentileRow &row, Samples samples);
    void addPercentile(const QString &fieldName, const Samples &sorted, double fraction);

    zrt::ZCommonSettings m_settings;
    const qint64 m_now;
    std::optional<qint64> m_lastTime;
    ZDcFields m_fields;
    bool m_startsNewDay = false;
};
