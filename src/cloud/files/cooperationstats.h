#pragma once

#include <QString>

class ZDrovMainWindow;

// The statistics of a document's switch between its local editor and the collaborative web view, and the policy of
// closing the local document while its cloud copy opens.

/// Records the page-state steps of the switch from local to cloud; nothing for an empty token.
void recordLocalToCloudPageSteps(ZDrovMainWindow *window, const QString &token);
void recordLocalToCloudStep(const QString &key, const QString &step);
void reportLocalToCloudFinish(const QString &fileId, const QString &step, const QString &message, bool ok, bool failed);
void recordCloudToLocalStep(const QString &fileId, const QString &step, qint64 timeMs);
void reportCloudToLocalFinish(const QString &fileId, const QString &step, const QString &message, bool ok,
                              bool finished);

/// Whether a document switching into collaboration closes while its cloud copy opens.
bool isParallelCloseCollaborationEnabled();
// The files whose local documents close in parallel; each does nothing for an empty id or while the policy is off.
void addParallelCloseCollaboration(const QString &fileId);
void removeParallelCloseCollaboration(const QString &fileId);
