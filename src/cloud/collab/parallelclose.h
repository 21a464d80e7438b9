#pragma once

#include <QSet>
#include <QString>

// The cloud files whose collaboration is being closed while their local document opens, and the remote switch that
// allows this. Main thread only.

/// The process-wide set of file ids; no entry is empty.
QSet<QString> &parallelCloseCollaborationState();
/// The remote switch, read once per process, and off while the login is in multi-account mode.
bool isParallelCloseCollaborationEnabled();
/// Adds the file while the switch is on; an empty id does nothing.
void beginParallelClose(const QString &fileId);
/// Removes the file while the switch is on.
void endParallelClose(const QString &fileId);
/// Whether the file's collaboration is closing; false while the switch is off.
bool isParallelClosing(const QString &fileId);
