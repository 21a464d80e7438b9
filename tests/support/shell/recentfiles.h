#pragma once

#include "support/files.h"
#include "zrt/dirs.h"

#include <QDateTime>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace test {

/// Lists the files as the shell's recent local files, newest first, in place of those that it listed.
inline void recordRecentFiles(const QStringList &paths)
{
    // The kind of record that stands for a file on this machine.
    constexpr int LocalFileRecord = 2;
    QJsonArray rows;
    for (const QString &path : paths) {
        rows << QJsonObject{{"type", LocalFileRecord},
                            {"path", path},
                            {"name", QFileInfo(path).fileName()},
                            {"app", "ardo"},
                            {"time", QDateTime::currentDateTimeUtc().toString(Qt::ISODate)},
                            {"fixed", false}};
    }
    writeFile(zrt::dirs::officeData() + "/recentfiles.json", QJsonDocument(rows).toJson());
}

} // namespace test
