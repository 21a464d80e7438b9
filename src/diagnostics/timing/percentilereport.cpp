#include "percentilereport.h"

#include <QCoreApplication>
#include <QDateTime>

#include <algorithm>

namespace {

constexpr qint64 SecondsPerDay = 86'400;
constexpr char LastTimeKey[] = "LastTime";
constexpr char ModalSuffix[] = "_modal_dialog";

} // namespace

PercentileReport::PercentileReport()
    : m_now(QDateTime::currentSecsSinceEpoch())
{
    m_settings.beginGroup("StartupPerf/" + QCoreApplication::applicationName());
    if (const QVariant stored = m_settings.value(LastTimeKey); stored.isValid())
        m_lastTime = stored.toLongLong();
}

bool PercentileReport::isDue() const
{
    return m_lastTime && m_now - *m_lastTime >= SecondsPerDay;
}

void PercentileReport::add(const PercentileRow &row, const ZTimeRecords &records)
{
    if (records.empty() && !isDue())
        return;

    Samples samples;
    for (const ZTimeRecord &record : records) {
        if (record.isComplete())
            samples.emplace_back(record.durationMs(), record.modalTotal);
    }

    const QString &key = row.settingsKey;
    if (isDue())
        aggregate(row, std::move(samples));
    else if (m_lastTime)
        store(key, m_settings.value(key).toStringList(), m_settings.value(key + ModalSuffix).toStringList(), samples);
    else
        store(key, {}, {}, samples);
    m_startsNewDay = isDue() || !m_lastTime;
}

void PercentileReport::finish()
{
    if (m_startsNewDay)
        m_settings.setValue(LastTimeKey, m_now);
    if (m_fields.isEmpty())
        return;
    m_fields.insert("appname", QCoreApplication::applicationName());
    dozovov::postEvent("performance_component_p75time", m_fields);
}

// The modal times are kept only once one of them is not zero, and then position for position with the durations.
void PercentileReport::store(const QString &key, QStringList durations, QStringList modalTimes, const Samples &samples)
{
    bool modalMatters = !modalTimes.isEmpty();
    while (modalTimes.size() < durations.size())
        modalTimes << "0";
    for (const auto &[duration, modalTime] : samples) {
        durations << QString::number(duration);
        modalTimes << QString::number(modalTime);
        modalMatters |= modalTime > 0;
    }
    if (!durations.isEmpty())
        m_settings.setValue(key, durations);
    if (modalMatters)
        m_settings.setValue(key + ModalSuffix, modalTimes);
}

void PercentileReport::aggregate(const PercentileRow &row, Samples samples)
{
    const QStringList durations = m_settings.value(row.settingsKey).toStringList();
    const QStringList modalTimes = m_settings.value(row.settingsKey + ModalSuffix).toStringList();
    m_settings.remove(row.settingsKey);
    m_settings.remove(row.settingsKey + ModalSuffix);
    for (int i = 0; i < durations.size(); ++i)
        samples.emplace_back(durations[i].toInt(), modalTimes.value(i).toInt());
    if (samples.empty())
        return;

    std::sort(samples.begin(), samples.end());
    addPercentile(row.fieldName, samples, 0.75);
    if (row.fieldName == "openfiletime" || row.fieldName == "perceivedopenfiletime")
        addPercentile(row.fieldName + "_p95", samples, 0.95);
}

void PercentileReport::addPercentile(const QString &fieldName, const Samples &sorted, double fraction)
{
    const auto &[duration, modalTime] = sorted[qRound(double(sorted.size()) * fraction) - 1];
    m_fields.insert(fieldName, QString::number(duration));
    m_fields.insert(fieldName + ModalSuffix, QString::number(modalTime));
}
