#pragma once

#include "dozovov/services/zbackuprecord.h"

#include <QString>

#include <functional>

/// An application's list of the documents that have unsaved changes, each with its backup (see docs/backup.md). The
/// processes of several shells may share it: an entry belongs to the shell that this process serves, and an entry of
/// another shell that still runs is not this process's to read, replace or take off, while its backup is there. Each
/// change is decided on the list as it stands under its lock, since another process may change it between a look at it
/// and the change.
class RecoveryRecord
{
public:
    /// \a untitledName is what the application calls a new document, "%1" its number.
    explicit RecoveryRecord(const QString &appName, const QString &untitledName = {});

    /// A document's entry as a change found it.
    struct Entry
    {
        QString backup;
        /// Whether it was the entry of the shell that this process serves.
        bool own = false;
        /// The new document that another process had listed this process's previous backup of the document as, when it
        /// set that backup apart; empty when none.
        QString setApartAs;
    };
    /// Whose entry takeOff() may take off: this shell's, or one that names no run, as a mended list names those that it
    /// found in the folders; or also one of a run that has ended.
    enum class Whose { Own, Any };
    /// What setBackup() does when another running shell owns the document's backup: it leaves that entry as it is,
    /// and either lists nothing or lists the new backup apart, as a new document of its own.
    enum class IfOthers { Refuse, ListApart };

    /// Empty for a document that is not listed, or whose backup another running shell owns.
    QString backupOf(const QString &recoveryId) const;
    /// Whether the list names a backup of the document, whoever owns it.
    bool isListed(const QString &recoveryId) const { return load().entries.contains(recoveryId); }
    /// What announce() did.
    enum class Announced { Yes, Taken, Failed };
    /// Announces \a backupPath, of \a size bytes, as the document's backup that this process is about to write, before
    /// its file takes its name: should the process go before setBackup() lists it, the backup takes its place on the
    /// list as soon as it is on disk. Taken when another process that is still writing has announced one of that name.
    Announced announce(const QString &recoveryId, const QString &backupPath, qint64 size);
    /// Why the list could not be written the last time that a change of it failed, as the system says it ("No space
    /// left on device"); empty when that is not known.
    QString lastError() const { return m_error; }
    /// Takes back what announce() announced, for a backup that is not written after all.
    void withdraw(const QString &backupPath);
    /// Lists \a backupPath as the document's backup, of the shell that this process serves, and tells in \a before what
    /// the entry was. A crash's backup of the document that this process has not brought back holds another run's
    /// changes, which nobody has been offered: it stays on the list as a new document of its own, so that the next
    /// start brings it back as well. False, leaving the entry as it is, when another running shell owns the document's
    /// backup and \a ifOthers refuses, when the application has no name for a new document to list it apart under, or
    /// when the list cannot be written. \a previous is this process's own last backup of the document, which the new
    /// one holds all of: where another process has set it apart as a new document, the new one takes its place. What
    /// announce() announced of \a backupPath is settled with it.
    bool setBackup(const QString &recoveryId, const QString &backupPath, Entry *before = nullptr,
                   IfOthers ifOthers = IfOthers::Refuse, const QString &previous = {});
    /// A backup is named by its file name, which holds the document and the time, as the folder may have moved since.
    /// Records the document's backup as this shell's, while the list names \a backupPath for it. False when it names
    /// another, another running shell owns it or the list cannot be written.
    bool takeOver(const QString &recoveryId, const QString &backupPath);
    /// Takes the document off the list while the list names \a backupPath for it, as an entry of \a whose; this shell's
    /// \a backupPath also where it is listed apart, as a new document of its own. Whether that entry came off.
    bool takeOff(const QString &recoveryId, const QString &backupPath, Whose whose);

    /// Whether another running shell owns the document's backup. An entry whose backup is gone keeps nothing that a
    /// crash of that shell would bring back: it is nobody's, whoever the list names for it.
    bool isOthers(const QString &recoveryId) const
    {
        const ZBackupRecord::Reading reading = load();
        return isOthers(reading.entries, reading.owners, recoveryId);
    }
    /// How a backup that the list names is found, as the folder of the backups may have moved since; by default the
    /// file that it names or one of its name in the backup folder.
    void setLocator(std::function<bool(const QString &backup)> exists);

    /// What another process does between this one's reading of the list for a change and its writing of the changed
    /// one; nothing unless a test stands in for that process.
    void setBeforeStore(std::function<void()> step)
    {
        m_beforeStore = step ? std::move(step) : [] {};
    }

private:
    enum class Outcome { Refused, Unchanged, Changed };
    using Edit =
        std::function<Outcome(ZBackupRecord::Entries &, ZBackupRecord::Owners &, ZBackupRecord::PendingBackups &)>;
    // Applies \a edit to the list as it stands, under its lock, and writes what it changed. An entry of another running
    // shell is never edited: unless \a othersToo, the edit is not even made then.
    bool change(const QString &recoveryId, const Edit &edit, bool othersToo = false);

    // A list that cannot be read at all is logged and told of as that is first found.
    ZBackupRecord::Reading load() const;

    bool isOthers(const ZBackupRecord::Entries &entries, const ZBackupRecord::Owners &owners,
                  const QString &recoveryId) const;
    // Whether the backup that the list names is known to have gone: its folder is there, and neither it nor the backup
    // folder holds it.
    bool isGone(const QString &backup) const;
    // A name of a new document that neither the list nor a running process has taken.
    QString freeUntitledName(const ZBackupRecord::Entries &entries) const;
    // Takes this process's announcement of \a backupPath off \a pending; whether there was one.
    bool settleAnnounced(ZBackupRecord::PendingBackups &pending, const QString &backupPath) const;
    // The entry other than the document's own under which another process has set this shell's \a backup of the
    // document apart, as a new document of its own; empty when there is none.
    QString setApartAs(const ZBackupRecord::Entries &entries, const ZBackupRecord::Owners &owners,
                       const QString &recoveryId, const QString &backup) const;

    const QString m_appName;
    const QString m_untitledName;
    const QString m_path;
    const ZBackupRecord::Owner m_owner;
    /// This process, which writes the backups that it announces.
    const ZBackupRecord::Owner m_writer;
    std::function<void()> m_beforeStore;
    std::function<bool(const QString &)> m_exists;
    QString m_error;
};
