#include "recordstore.h"

#include "dozovov/core/zxloggerlite.h"
#include "os/savefile.h"
#include "zrt/dirs.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSaveFile>

namespace recordstore {

namespace {

constexpr int LockTimeoutMs = 2000;

QString filePath()
{
    return QDir(zrt::dirs::officeData()).filePath("recentfiles.json");
}

bool write(const RecordInfoList &records)
{
    QJsonArray rows;
    for (const RecordInfo &record : records) {
        rows << QJsonObject{{"type", int(record.type)},
                            {"path", record.filePath},
                            {"name", record.displayName},
                            {"app", record.appName},
                            {"time", record.accessTime.toUTC().toString(Qt::ISODate)},
                            {"fixed", record.fixed}};
    }
    QSaveFile file(filePath());
    return file.open(QFile::WriteOnly) && file.write(QJsonDocument(rows).toJson()) >= 0 && os::commitSaveFile(file);
}

} // namespace

RecordInfoList read()
{
    QFile file(filePath());
    if (!file.open(QFile::ReadOnly))
        return {};
    RecordInfoList records;
    for (const QJsonValue row : QJsonDocument::fromJson(file.readAll()).array()) {
        records << RecordInfo{RecordType(row["type"].toInt()),
                              row["path"].toString(),
                              row["name"].toString(),
                              row["app"].toString(),
                              QDateTime::fromString(row["time"].toString(), Qt::ISODate),
                              row["fixed"].toBool()};
    }
    return records;
}

bool modify(const std::function<bool(RecordInfoList &)> &change)
{
    QDir().mkpath(zrt::dirs::officeData());
    QLockFile lock(filePath() + ".lock");
    if (lock.tryLock(LockTimeoutMs)) {
        RecordInfoList records = read();
        if (!change(records))
            return false;
        if (write(records))
            return true;
    }
    ZxLoggerLite::writeWarning("zrecentfile", "cannot write " + filePath());
    return false;
}

} // namespace recordstore
