#pragma once

#include "files/filebase.h"
#include "files/fileio.h"
#include "files/recoveryrecord.h"

#include <QHash>
#include <QThreadPool>

#include <functional>
#include <optional>

/// The backups of one application: for each document with unsaved changes, its latest text.
class BackupStore
{
public:
    /// \a untitledName is what the application calls a new document, "%1" its number.
    explicit BackupStore(const QString &appName, const QString &untitledName = {});
    /// Waits for the backups being written.
    ~BackupStore();

    /// While this is off, write() does nothing. Both settings start as the user has stored them.
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    /// Both take effect for the jobs given to later() from then on, without waiting for those before.
    void setFolder(const QString &folder);

    /// Runs \a job on the thread that writes this store's backups, after the jobs before it, so that a large backup
    /// holds up no window. Each other call of the store made elsewhere waits for them all first: one backup is written
    /// at a time, and each call finds the store as they left it. \a job may call the store.
    void later(std::function<void()> job);
    /// Waits for what later() has been given.
    void awaitWrites() const;
    /// What time it is when a backup is named; the local time unless a test holds the clock.
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

    /// Replaces the document's backup of changes that began from the file as \a base tells it. The old one goes only
    /// when the new one is complete and on record, and only when it is this shell's; another run's stays in the folder.
    /// While another running shell owns the document's backup, \a ifOthers tells whether the new one is listed apart,
    /// as a new document of its own, or is refused.
    FileResult write(const QString &recoveryId, const QByteArray &bytes, const FileBase &base = {},
                     RecoveryRecord::IfOthers ifOthers = RecoveryRecord::IfOthers::Refuse);
    /// What the file was when the changes that \a backup holds began from it; none when the backup does not say, as
    /// those of older versions do not.
    static std::optional<FileBase> baseOf(const QString &backup);
    /// The note beside \a backup of what its file was made from.
    static QString baseNoteOf(const QString &backup);
    /// The backup's path; empty when there is none.
    QString find(const QString &recoveryId) const;
    /// Whether the list names a backup of the document, also one that another running shell owns.
    bool isListed(const QString &recoveryId) const;
    /// Whether the list still names the backup of the document that this process wrote or brought back last, and it
    /// is there.
    bool isFiled(const QString &recoveryId) const;
    /// Takes the backup that this process wrote or brought back of the document off the list, and deletes it. One that
    /// another shell has taken over meanwhile, or that another backup has replaced on the list, stays there and in the
    /// folder.
    void remove(const QString &recoveryId);
    /// Records \a backup, the document's as find() gave it, as this process's, once it has brought it back after a
    /// crash. False when the list names another backup of the document by now, or another running shell owns it.
    bool takeOver(const QString &recoveryId, const QString &backup);
    /// Takes \a backup, the document's as find() gave it, off the list, and leaves its file for the user to find. One
    /// that has taken its place on the list by now stays there.
    void retire(const QString &recoveryId, const QString &backup);

    /// The steps of write(), in their order, and then those of remove().
    enum class Step { Announce, Note, Origin, Backup, List, Replace, Unlist, Discard };
    /// What happens before each step of write(): nothing, unless something is to stand still or go right there.
    void setBeforeStep(std::function<void(Step)> step)
    {
        m_beforeStep = step ? std::move(step) : [](Step) {};
    }
    /// The step named \a name ("announce", "note", "origin", "backup", "list", "replace", "unlist", "discard"); none
    /// for another.
    static std::optional<Step> stepNamed(const QString &name);

    /// What another process does between this one's look at the list and its change of it; nothing unless a test stands
    /// in for that process.
    void setBeforeChange(std::function<void()> step)
    {
        m_beforeChange = step ? std::move(step) : [] {};
    }
    /// What another process does between this one's reading of the list under its lock and its writing of the changed
    /// list, as one that went on without the lock.
    void setBeforeListStored(std::function<void()> step) { m_record.setBeforeStore(std::move(step)); }

private:
    static void removeBackupFile(const QString &backup);

    // Where the backup that the list names \a recorded lies now; empty when it is gone, or is no backup.
    QString locate(const QString &recorded) const;

    RecoveryRecord m_record;
    QString m_folder;
    bool m_enabled;
    /// The setting as the writes see it, which follows m_enabled in the order of the jobs.
    bool m_writes;
    std::function<QDateTime()> m_clock;
    std::function<void()> m_beforeChange;
    std::function<void(Step)> m_beforeStep;
    /// The backup, as the list names it, that this process wrote or brought back for each document; remove() deletes
    /// no other.
    QHash<QString, QString> m_filed;
    mutable QThreadPool m_writer;
};
