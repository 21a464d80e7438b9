#include "recordstore.h"

#include "dozovov/core/zxloggerlite.h"
#include "os/damagedfile.h"
#include "os/savefile.h"
#include "zrt/dirs.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSaveFile>

#include <algorithm>

namespace recordstore {

namespace {

constexpr int LockTimeoutMs = 2000;
/// A writer names itself in its lock the moment it has made it.
constexpr qint64 UnnamedLockGraceMs = 1000;
constexpr int LockRetryMs = 100;

QString filePath()
{
    return QDir(zrt::dirs::officeData()).filePath("recentfiles.json");
}

QString lockPath()
{
    return filePath() + ".lock";
}

/// A lock that names no writer, some time after it was made: what a writer leaves that was killed between making its
/// lock and naming itself in it. The toolkit would take such a lock for a live one for half a minute, and every
/// change meanwhile would wait for it in vain.
bool isUnnamedLeftover(const QLockFile &lock)
{
    qint64 pid = 0;
    QString host;
    QString application;
    const QFileInfo file(lockPath());
    return !lock.getLockInfo(&pid, &host, &application) && file.exists()
           && file.lastModified().msecsTo(QDateTime::currentDateTime()) > UnnamedLockGraceMs;
}

/// Who holds the lock, for a warning.
QString holderOf(const QLockFile &lock)
{
    qint64 pid = 0;
    QString host;
    QString application;
    if (!lock.getLockInfo(&pid, &host, &application))
        return QStringLiteral("a lock that names no writer");
    return QStringLiteral("the lock of %1 (process %2)").arg(application).arg(pid);
}

bool takeLock(QLockFile &lock)
{
    const QDeadlineTimer deadline(LockTimeoutMs);
    do {
        if (lock.tryLock(LockRetryMs))
            return true;
        if (lock.error() != QLockFile::LockFailedError)
            return false;
        // Two writers that find the leftover together must not both remove it, or the second would remove the
        // first one's new lock.
        QLockFile removal(lockPath() + ".rmlock");
        if (isUnnamedLeftover(lock) && removal.tryLock(0) && isUnnamedLeftover(lock))
            lock.removeStaleLockFile();
    } while (!deadline.hasExpired());
    return false;
}

bool write(const RecordInfoList &records)
{
    QJsonArray rows;
    for (const RecordInfo &record : records) {
        QJsonObject row{{"type", int(record.type)},
                        {"path", record.filePath},
                        {"name", record.displayName},
                        {"app", record.appName},
                        {"time", record.accessTime.toUTC().toString(Qt::ISODate)},
                        {"fixed", record.fixed}};
        if (!record.fileId.isEmpty())
            row.insert("fileId", record.fileId);
        rows << row;
    }
    QSaveFile file(filePath());
    return file.open(QFile::WriteOnly) && file.write(QJsonDocument(rows).toJson()) >= 0 && os::commitSaveFile(file);
}

// The time as write() stores it, "yyyy-MM-ddTHH:mm:ssZ", is read directly: every start reads all the records for the
// start page, and the toolkit's general parser took a fifth of the reading. Any other form goes to that parser.
QDateTime readTime(const QString &text)
{
    constexpr int Length = 20;
    const auto number = [&text](int from, int digits) {
        int value = 0;
        for (int index = from; index < from + digits; ++index) {
            const char16_t c = text[index].unicode();
            if (c < u'0' || c > u'9')
                return -1;
            value = value * 10 + (c - u'0');
        }
        return value;
    };
    if (text.size() == Length && text[4] == u'-' && text[7] == u'-' && text[10] == u'T' && text[13] == u':'
        && text[16] == u':' && text[19] == u'Z') {
        const int fields[] = {number(0, 4), number(5, 2), number(8, 2), number(11, 2), number(14, 2), number(17, 2)};
        const QDate date(fields[0], fields[1], fields[2]);
        const QTime time(fields[3], fields[4], fields[5]);
        if (std::all_of(std::begin(fields), std::end(fields), [](int field) { return field >= 0; }) && date.isValid()
            && time.isValid())
            return QDateTime(date, time, Qt::UTC);
    }
    return QDateTime::fromString(text, Qt::ISODate);
}

// The rows of the file, or none; *damaged tells of a file that is not the list that write() stores, which is set
// aside whole when asked: only under the lock, so that no writer stores the empty list over it first.
RecordInfoList readFile(bool *damaged, bool setAside)
{
    *damaged = false;
    QFile file(filePath());
    if (!file.open(QFile::ReadOnly))
        return {};
    const os::FileIdentity identity = os::identityOf(file.handle());
    const QByteArray content = file.readAll();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(content, &error);
    QString problem;
    if (file.error() != QFile::NoError)
        return {};
    if (error.error != QJsonParseError::NoError)
        problem = QStringLiteral("%1 at byte %2").arg(error.errorString()).arg(error.offset);
    else if (!document.isArray())
        problem = QStringLiteral("not a JSON array");
    const QJsonArray rows = document.array();
    RecordInfoList records;
    records.reserve(rows.size());
    for (const QJsonValue row : rows) {
        const QJsonObject fields = row.toObject();
        const auto field = [&fields](const char *name) { return fields.value(QLatin1String(name)); };
        const QJsonValue path = field("path");
        if (!path.isString()) {
            problem = QStringLiteral("entry %1 is not a record").arg(records.size() + 1);
            break;
        }
        records << RecordInfo{RecordType(field("type").toInt()),  path.toString(),
                              field("name").toString(),           field("app").toString(),
                              readTime(field("time").toString()), field("fixed").toBool(),
                              field("fileId").toString()};
    }
    if (!problem.isEmpty()) {
        *damaged = true;
        if (setAside)
            ZxLoggerLite::writeWarning(
                "zrecentfile",
                os::setAsideDamaged(filePath(), QStringLiteral("the list of recent files"), problem, identity).notice);
        return {};
    }
    return records;
}

} // namespace

RecordInfoList read()
{
    bool damaged = false;
    RecordInfoList records = readFile(&damaged, false);
    if (!damaged)
        return records;
    QLockFile lock(lockPath());
    return takeLock(lock) ? readFile(&damaged, true) : RecordInfoList();
}

bool modify(const std::function<bool(RecordInfoList &)> &change)
{
    QDir().mkpath(zrt::dirs::officeData());
    QLockFile lock(lockPath());
    if (!takeLock(lock)) {
        ZxLoggerLite::writeWarning("zrecentfile",
                                   QStringLiteral("cannot write %1: %2 holds it").arg(filePath(), holderOf(lock)));
        return false;
    }
    bool damaged = false;
    RecordInfoList records = readFile(&damaged, true);
    if (!change(records))
        return false;
    if (write(records))
        return true;
    ZxLoggerLite::writeWarning("zrecentfile", "cannot write " + filePath());
    return false;
}

} // namespace recordstore
