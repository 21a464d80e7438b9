#pragma once

#include "files/fileio.h"
#include "files/recoveryrecord.h"

#include <functional>

/// The backups of one application: for each document with unsaved changes, its latest text.
class BackupStore
{
public:
    explicit BackupStore(const QString &appName);

    /// While this is off, write() does nothing. Both settings start as the user has stored them.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    void setFolder(const QString &folder) { m_folder = folder; }
    /// What time it is when a backup is named; the local time unless a test holds the clock.
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

    /// Replaces the document's backup. The old one goes only when the new one is complete and on record, and only when
    /// it is this shell's; another run's stays in the folder.
    FileResult write(const QString &recoveryId, const QByteArray &bytes);
    /// The backup's path; empty when there is none.
    QString find(const QString &recoveryId) const;
    void remove(const QString &recoveryId);
    /// Records the backup as this process's, once it has brought it back after a crash.
    void takeOver(const QString &recoveryId);
    /// Takes the backup off the record, and leaves its file for the user to find.
    void retire(const QString &recoveryId);

private:
    RecoveryRecord m_record;
    QString m_folder;
    bool m_enabled;
    std::function<QDateTime()> m_clock;
};
