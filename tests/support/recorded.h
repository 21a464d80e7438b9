#pragma once

#include "dozovov/core/zxloggerlite.h"
#include "dozovov/stats/zdcinfoc.h"
#include "support/files.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace test {

/// What this program has logged, as written; the log is written on a thread of its own.
inline QByteArray loggedBytes()
{
    ZxLoggerLite::flush();
    return readFile(ZxLoggerLite::filePath());
}

/// What this program has logged.
inline QString logText()
{
    return QString::fromUtf8(loggedBytes());
}

/// The fields of each statistics event of this name, oldest first; those of other processes once they have written
/// them.
inline QList<QVariantMap> postedEvents(const QString &name)
{
    ZDcInfoC::instance()->flush();
    return recordsIn(ZDcInfoC::instance()->filePath(), "name", name, "fields");
}

} // namespace test
