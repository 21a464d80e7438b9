#pragma once

#include "dozovov/services/zbackuprecord.h"

#include <QString>

/// An application's list of the documents that have unsaved changes, each with its backup (see docs/backup.md). The
/// processes of several shells may share it: an entry belongs to the shell that this process serves, and an entry of
/// another shell that still runs is not this process's to read, replace or take off.
class RecoveryRecord
{
public:
    explicit RecoveryRecord(const QString &appName);

    /// Empty for a document that is not listed.
    /// Empty for a document that is not listed, or whose backup another running shell owns.
    QString backupOf(const QString &recoveryId) const;
    /// An empty \a backupPath takes the document off the list. False, leaving the entry as it is, when another running
    /// shell owns the document's backup.
    bool setBackup(const QString &recoveryId, const QString &backupPath);

    /// Whether another running shell owns the document's backup.
    bool isOthers(const QString &recoveryId) const { return isOthers(load().owners, recoveryId); }
    /// Whether the document's backup is on the list as that of the shell that this process serves.
    bool isOwn(const QString &recoveryId) const { return load().owners.value(recoveryId) == m_owner; }

private:
    // A list that cannot be read at all is logged and told of as that is first found.
    ZBackupRecord::Reading load() const;

    bool isOthers(const ZBackupRecord::Owners &owners, const QString &recoveryId) const;

    const QString m_appName;
    const QString m_path;
    const ZBackupRecord::Owner m_owner;
};
