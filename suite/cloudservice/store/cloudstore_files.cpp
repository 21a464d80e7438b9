#include "cloudstore.h"

#include "store/cloudstorestatement.h"

#include <QDateTime>

namespace {

const QString FileColumns = QStringLiteral(
    "SELECT f.id, f.account_id, f.group_id, g.name, f.name, f.link_id, f.secret, f.sec_control, f.share_on, "
    "f.share_range, f.share_permission, v.version, v.size, v.time, v.author_id FROM files f JOIN file_groups g ON "
    "g.id = f.group_id LEFT JOIN file_versions v ON v.file_id = f.id AND v.version = (SELECT MAX(version) FROM "
    "file_versions WHERE file_id = f.id)");

// A null text would be bound as NULL.
QString bindable(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

template <typename Row>
StoredFile fileFrom(const Row &row)
{
    StoredFile file;
    file.id = row.value(0).toLongLong();
    file.accountId = row.value(1).toLongLong();
    file.groupId = row.value(2).toLongLong();
    file.groupName = row.value(3).toString();
    file.name = row.value(4).toString();
    file.linkId = row.value(5).toString();
    file.secret = row.value(6).toBool();
    file.secControl = row.value(7).toBool();
    file.shareOn = row.value(8).toBool();
    file.shareRange = row.value(9).toString();
    file.sharePermission = row.value(10).toString();
    file.version = row.value(11).toLongLong();
    file.size = row.value(12).toLongLong();
    file.time = row.value(13).toLongLong();
    file.authorId = row.value(14).toLongLong();
    return file;
}

} // namespace

qint64 CloudStore::fileGroup(qint64 accountId, const QString &name)
{
    Statement insert = statement(QStringLiteral("INSERT OR IGNORE INTO file_groups (account_id, name) VALUES (?, ?)"));
    insert << accountId << bindable(name);
    if (!insert.exec())
        return 0;
    Statement query = statement(QStringLiteral("SELECT id FROM file_groups WHERE account_id = ? AND name = ?"));
    query << accountId << bindable(name);
    return query.exec() && query.next() ? query.value(0).toLongLong() : 0;
}

qint64 CloudStore::addFile(const StoredFile &file)
{
    Statement query = statement(QStringLiteral("INSERT INTO files (account_id, group_id, name, link_id, secret, "
                                               "sec_control, created) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    query << file.accountId << file.groupId << bindable(file.name) << bindable(file.linkId) << file.secret
          << file.secControl << QDateTime::currentSecsSinceEpoch();
    return query.exec() ? query.insertedId() : 0;
}

std::optional<StoredFile> CloudStore::file(qint64 fileId)
{
    Statement query = statement(FileColumns + QStringLiteral(" WHERE f.id = ?"));
    query << fileId;
    if (!query.exec() || !query.next())
        return std::nullopt;
    return fileFrom(query);
}

std::optional<StoredFile> CloudStore::fileByLink(const QString &linkId)
{
    Statement query = statement(FileColumns + QStringLiteral(" WHERE f.link_id = ?"));
    query << bindable(linkId);
    if (!query.exec() || !query.next())
        return std::nullopt;
    return fileFrom(query);
}

QList<StoredFile> CloudStore::files(qint64 accountId)
{
    Statement query = statement(FileColumns + QStringLiteral(" WHERE f.account_id = ? ORDER BY f.id"));
    query << accountId;
    QList<StoredFile> found;
    if (query.exec()) {
        while (query.next())
            found.append(fileFrom(query));
    }
    return found;
}

bool CloudStore::addVersion(qint64 fileId, const StoredVersion &version)
{
    Statement query = statement(
        QStringLiteral("INSERT INTO file_versions (file_id, version, size, time, author_id) VALUES (?, ?, ?, ?, ?)"));
    query << fileId << version.version << version.size << version.time << version.authorId;
    return query.exec();
}

QList<StoredVersion> CloudStore::versions(qint64 fileId)
{
    Statement query = statement(
        QStringLiteral("SELECT version, size, time, author_id FROM file_versions WHERE file_id = ? ORDER BY version"));
    query << fileId;
    QList<StoredVersion> found;
    if (query.exec()) {
        while (query.next())
            found.append({query.value(0).toLongLong(), query.value(1).toLongLong(), query.value(2).toLongLong(),
                          query.value(3).toLongLong()});
    }
    return found;
}

bool CloudStore::setSharing(qint64 fileId, bool on, const QString &range, const QString &permission)
{
    Statement query =
        statement(QStringLiteral("UPDATE files SET share_on = ?, share_range = ?, share_permission = ? WHERE id = ?"));
    query << on << bindable(range) << bindable(permission) << fileId;
    return query.exec() && query.changedRows() == 1;
}

bool CloudStore::removeFile(qint64 fileId)
{
    Statement query = statement(QStringLiteral("DELETE FROM files WHERE id = ?"));
    query << fileId;
    return query.exec() && query.changedRows() == 1;
}

bool CloudStore::putRecentRecord(qint64 accountId, const StoredRecentRecord &record)
{
    Statement query = statement(QStringLiteral(
        "INSERT INTO recent_records (account_id, record_id, file_id, path, access_time, item) VALUES (?, ?, ?, ?, ?, "
        "?) ON CONFLICT (account_id, record_id) DO UPDATE SET file_id = excluded.file_id, path = excluded.path, "
        "access_time = excluded.access_time, item = excluded.item"));
    query << accountId << bindable(record.recordId) << bindable(record.fileId) << bindable(record.path)
          << record.accessTime << (record.item.isNull() ? QByteArray("") : record.item);
    return query.exec();
}

QList<StoredRecentRecord> CloudStore::recentRecords(qint64 accountId, int count)
{
    Statement query = statement(QStringLiteral("SELECT record_id, file_id, path, access_time, item FROM recent_records "
                                               "WHERE account_id = ? ORDER BY access_time DESC, rowid DESC LIMIT ?"));
    query << accountId << count;
    QList<StoredRecentRecord> found;
    if (query.exec()) {
        while (query.next())
            found.append({query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                          query.value(3).toLongLong(), query.value(4).toByteArray()});
    }
    return found;
}

int CloudStore::removeRecentRecords(qint64 accountId, const QString &column, const QString &key)
{
    // The column is one of ours, never the caller's text.
    static const QStringList Columns = {QStringLiteral("record_id"), QStringLiteral("file_id"), QStringLiteral("path")};
    if (!Columns.contains(column) || key.isEmpty())
        return 0;
    Statement query =
        statement(QStringLiteral("DELETE FROM recent_records WHERE account_id = ? AND %1 = ?").arg(column));
    query << accountId << key;
    return query.exec() ? query.changedRows() : -1;
}

namespace {

template <typename Row>
StoredCopy copyFrom(const Row &row)
{
    return {row.value(0).toString(), row.value(1).toLongLong(), row.value(2).toLongLong(), row.value(3).toLongLong(),
            row.value(4).toBool(),   row.value(5).toString(),   row.value(6).toString()};
}

const QString CopyColumns = QStringLiteral("path, account_id, file_id, version, unsent, failure_code, failure");

} // namespace

std::optional<StoredCopy> CloudStore::cacheCopy(const QString &path)
{
    Statement query = statement(QStringLiteral("SELECT %1 FROM cache_copies WHERE path = ?").arg(CopyColumns));
    query << bindable(path);
    if (query.exec() && query.next())
        return copyFrom(query);
    return std::nullopt;
}

bool CloudStore::putCacheCopy(const StoredCopy &copy)
{
    Statement query = statement(
        QStringLiteral("INSERT INTO cache_copies (%1) VALUES (?, ?, ?, ?, ?, ?, ?) ON CONFLICT (path) DO UPDATE SET "
                       "account_id = excluded.account_id, file_id = excluded.file_id, version = excluded.version, "
                       "unsent = excluded.unsent, failure_code = excluded.failure_code, failure = excluded.failure")
            .arg(CopyColumns));
    query << bindable(copy.path) << copy.accountId << copy.fileId << copy.version << copy.unsent
          << bindable(copy.failureCode) << bindable(copy.failure);
    return query.exec();
}

QList<StoredCopy> CloudStore::unsentCopies(qint64 accountId)
{
    Statement query =
        statement(QStringLiteral("SELECT %1 FROM cache_copies WHERE account_id = ? AND unsent = 1 ORDER BY path")
                      .arg(CopyColumns));
    query << accountId;
    QList<StoredCopy> found;
    if (query.exec()) {
        while (query.next())
            found.append(copyFrom(query));
    }
    return found;
}

std::optional<std::pair<qint64, qint64>> CloudStore::localUpload(qint64 accountId, const QString &path)
{
    Statement query =
        statement(QStringLiteral("SELECT file_id, version FROM local_uploads WHERE account_id = ? AND path = ?"));
    query << accountId << bindable(path);
    if (query.exec() && query.next())
        return std::make_pair(query.value(0).toLongLong(), query.value(1).toLongLong());
    return std::nullopt;
}

bool CloudStore::putLocalUpload(qint64 accountId, const QString &path, qint64 fileId, qint64 version)
{
    Statement query = statement(
        QStringLiteral("INSERT INTO local_uploads (account_id, path, file_id, version) VALUES (?, ?, ?, ?) ON CONFLICT "
                       "(account_id, path) DO UPDATE SET file_id = excluded.file_id, version = excluded.version"));
    query << accountId << bindable(path) << fileId << version;
    return query.exec();
}

bool CloudStore::hasLocalUpload(const QString &path)
{
    Statement query = statement(QStringLiteral("SELECT 1 FROM local_uploads WHERE path = ? LIMIT 1"));
    query << bindable(path);
    return query.exec() && query.next();
}
