#pragma once

#include <QJsonObject>

/// The group of the remote configuration that holds the tracing record.
constexpr qint64 TraceConfigGroup = 83980;

/// The tracing record of the remote configuration; empty while there is none.
QJsonObject readTracingRecord();

/// Hands the record to the tracing client, and leaves word for later processes whether to trace. Only the first record
/// that is not empty counts. In \a clientMode this process is the one that also turns tracing off and uploads.
void applyTracingRecord(const QJsonObject &record, bool clientMode);
/// Whether that record has turned tracing on.
bool isTracingFeatureEnabled();

/// The text of the key's value; empty when it is no text.
QString tracingRecordString(const QJsonObject &record, const QString &key);
bool tracingRecordFeatureEnabled(const QJsonObject &record);
/// 0 unless the value is a positive number, or the text of one, within the bound.
quint32 tracingRecordPositiveInt(const QJsonValue &value, quint32 upperBound);
/// The record's valid sampling rate and rules as JSON; empty when it has neither.
QString buildTracingSamplingConfig(const QJsonObject &record);
