#pragma once

#include <QString>

class QWidget;

// What the cloud module's collector of cloud-to-local statistics (the application's property
// "CooperateInfoCollectCloudToLocal") records of a document taken back from collaborative editing. Each does nothing
// without the collector.
void recordCooperateStartInfo(const QString &fileId, const QString &fileName, quint64 startTimeMs);
void recordCooperateStep(const QString &fileId, const QString &step, quint64 timeMs);
void recordCooperateMaskPageState(QWidget *window, const QString &fileId, const QString &fileName);
void reportCooperateCloudToLocalFinish(const QString &fileId, const QString &step, const QString &reason, bool first,
                                       bool second);
