#pragma once

#include "dozovov/core/zxloggerlite.h"
#include "dozovov/stats/zdcinfoc.h"
#include "support/files.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace test {

/// What this program has logged.
inline QString logText()
{
    return QString::fromUtf8(readFile(ZxLoggerLite::filePath()));
}

/// The fields of each statistics event of this name, oldest first; those of other processes once they have written
/// them.
inline QList<QVariantMap> postedEvents(const QString &name)
{
    ZDcInfoC::instance()->flush();
    QList<QVariantMap> events;
    for (const QByteArray &line : readFile(ZDcInfoC::instance()->filePath()).split('\n')) {
        const QJsonObject record = QJsonDocument::fromJson(line).object();
        if (record["name"] == name)
            events << record["fields"].toObject().toVariantMap();
    }
    return events;
}

} // namespace test
