#pragma once

#include <QString>

/// Writes "<tag>: <message>" to the shell's log, and to the debug output too while no main window is current, as
/// early and late in a run the log may not be read.
void logSnapshotInfo(const QString &message, const char *tag);
void logSnapshotWarning(const QString &message, const char *tag);
void logSnapshotError(const QString &message, const char *tag);
