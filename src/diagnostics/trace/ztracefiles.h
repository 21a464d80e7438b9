#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// What one process leaves in the user's trace folder, so that the next can decide whether and how to trace before its
// own online configuration arrives. Nothing here logs a failure.

QString traceFolder();

// The user's ".zotel_disabled" wins over ".zotel_enabled", which the online configuration keeps.
bool hasTraceDisabledFile();
bool isTraceSwitchedOnByFile();
// Refuses when tracing is disabled or the memory gate is closed.
bool writeTraceEnabledFile();
// Also true when there was no such file.
bool removeTraceEnabledFile();

// In bytes; 0 turns a check off.
bool readTraceMemoryThresholds(quint64 &minAvailable, quint64 &minTotal);
bool writeTraceMemoryThresholds(quint64 minAvailable, quint64 minTotal);

// Separates the parts of the protected record, and an attribute's key from its value.
constexpr char TraceFieldSeparator = '\x01';

// A record that only this user can read. A file of another user reads as empty.
bool writeProtectedTraceFile(const QByteArray &record);
QByteArray readProtectedTraceFile();

using ZTraceAttributes = QList<QPair<QByteArray, QByteArray>>;
bool writeTraceResourceAttrs(const ZTraceAttributes &attributes);
ZTraceAttributes readTraceResourceAttrs();
