#pragma once

#include <QDateTime>
#include <QMap>
#include <QStringList>
#include <QVector>

// The files of the backup folder, named "<document>.<id>.<time>.<suffix>".

struct BackupEntry
{
    QString path;
    QString time;
};

bool isBackupCacheFile(const QString &path);
/// Leaves an id or a time that has not the right form as it is.
bool parseBackupFileName(const QString &path, QString &name, QString &id, QString &time);
/// The document's id, or empty when the path is not that of a backup.
QString backupFileKey(const QString &path, BackupEntry &entry);
QDateTime backupFileTime(const BackupEntry &entry);
/// By document id.
QMap<QString, QVector<BackupEntry>> collectBackupFiles(const QString &folder, const QStringList &nameFilters = {});
