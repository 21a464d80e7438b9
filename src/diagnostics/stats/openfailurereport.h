#pragma once

#include <QVariantMap>

/// Posts the record of an open that ended with \a code, an OpenFileStageCode or one of a document process's own. For a
/// crash it adds what the process has left behind.
void postDocOpenFailedEvent(int code, const QVariantMap &record);

/// Whether the application has written a dump within the last seconds; \a tag then names its crash.
bool findRecentCrashDump(const QString &appName, int maxAgeSeconds, QString &tag);
