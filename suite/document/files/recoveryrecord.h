#pragma once

#include "dozovov/services/zbackuprecord.h"

#include <QString>

/// An application's list of the documents that have unsaved changes, each with its backup (see docs/backup.md). The
/// processes of several shells may share it.
class RecoveryRecord
{
public:
    explicit RecoveryRecord(const QString &appName);

    /// Empty for a document that is not listed.
    QString backupOf(const QString &recoveryId) const { return load().entries.value(recoveryId); }
    /// An empty \a backupPath takes the document off the list.
    bool setBackup(const QString &recoveryId, const QString &backupPath);

private:
    // A list that cannot be read at all is logged and told of as that is first found.
    ZBackupRecord::Reading load() const;

    const QString m_appName;
    const QString m_path;
};
