#pragma once

#include <QString>

class ZDrovMainWindow;

// The statistics of a document's switch between its local form and its cloud (collaborative) form, handed to the two
// collectors that the application carries as its properties "CooperateInfoCollectCloudToLocal" and
// "CooperateInfoCollectLocalToCloud". Each does nothing without its collector.

void recordCloudToLocalStartInfo(const QString &fileId, const QString &text, quint64 startTime);
void recordCloudToLocalStep(const QString &fileId, const QString &step, quint64 time);
void recordLocalToCloudStep(const QString &fileId, const QString &step);
void reportCloudToLocalFinish(const QString &fileId, const QString &step, const QString &text, bool first, bool second);
void reportLocalToCloudFinish(const QString &fileId, const QString &step, const QString &text, bool first, bool second);
/// Records that the mask went up, and whether a page of the file's editor with a live process is there.
void recordCloudToLocalShowMask(ZDrovMainWindow *window, const QString &fileId, const QString &filePath);
/// Records that the mask went up, and whether the cloud-docs preview page is there.
void recordLocalToCloudShowMask(ZDrovMainWindow *window, const QString &fileId);
