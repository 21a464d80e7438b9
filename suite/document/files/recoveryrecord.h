#pragma once

#include <QMap>
#include <QString>

/// An application's list of the documents that have unsaved changes, each with its backup (see docs/backup.md). The
/// processes of several shells may share it.
class RecoveryRecord
{
public:
    explicit RecoveryRecord(const QString &appName);

    /// Empty for a document that is not listed.
    QString backupOf(const QString &recoveryId) const { return load().value(recoveryId); }
    /// An empty \a backupPath takes the document off the list.
    bool setBackup(const QString &recoveryId, const QString &backupPath);

private:
    using Entries = QMap<QString, QString>;

    Entries load() const;
    bool store(const Entries &entries) const;

    const QString m_path;
};
