#pragma once

#include "files/document.h"
#include "files/recoveryrecord.h"

#include <QPointer>
#include <QTimer>

#include <memory>

class BackupStore;

/// Keeps the backup of one document in step with its unsaved changes. The backup outlives this object unless it is
/// discarded.
class AutoBackup : public QObject
{
    Q_OBJECT

public:
    /// How long after a change its backup is written, or, while another is being written then, once that one is done.
    static constexpr int DelayMs = 1500;

    AutoBackup(Document &document, BackupStore &store);
    /// Waits for a backup being written.
    ~AutoBackup() override;

    /// Puts the text of an earlier process's backup into the document, if there is one, also where its file has been
    /// written since, as by another program or another shell: a save's text is backed up before it and its backup goes
    /// once it is done, so a backup that differs from the file holds changes that nobody has saved. The document then
    /// says that its file has been written since they began, and its save asks before it replaces that version.
    bool restore();
    /// Writes now what would be written in a moment, once a backup being written is done; see BackupStore::write()
    /// for \a ifOthers.
    void flush(RecoveryRecord::IfOthers ifOthers = RecoveryRecord::IfOthers::Refuse);
    /// For a save of the document's own file that puts \a text into bytes and writes it on the store's thread: backs
    /// that text up there first, after the backup being written, as flush() would, unless a backup holds it already.
    /// The backup's outcome is taken in as that of a backup a moment after a change is.
    void flushBeforeSave(const std::shared_ptr<const Document::Snapshot> &text);
    /// What flush() does, with the text put into bytes and written on the store's thread, after the backups on their
    /// way there: the window goes on meanwhile. A job that the store is given after this one finds it done.
    void flushInBackground(RecoveryRecord::IfOthers ifOthers);
    /// For when the user gives the changes up.
    void discard();
    /// The same, as a document goes or its changes are saved or undone: a backup being written is not waited for, and
    /// goes once it is written, on the store's thread, with the one filed before it.
    void discardInBackground();

    /// Why the latest changes have no backup, for the user; empty while they have one or need none.
    QString problem() const { return m_problem; }

signals:
    void problemChanged();

private:
    struct Job;
    struct Outcome;
    struct Pending;

    void schedule();
    bool needsWriting() const;
    Job job(RecoveryRecord::IfOthers ifOthers) const;
    static Outcome backUp(BackupStore &store, const Job &job, const Document::Encoded &content);
    void apply(const Job &job, const Outcome &outcome);
    /// The text is put into bytes and written on the store's own thread, as a large one takes a while.
    void flushLater();
    /// Backs \a text up on the store's thread after the backup on its way there, if any, and unless that one holds it.
    void followPending(const std::shared_ptr<const Document::Snapshot> &text, RecoveryRecord::IfOthers ifOthers,
                       bool forSave);
    /// Takes in what \a pending came to, after what came before it.
    void applyChain(const Pending &pending);
    /// Takes in what the backup being written came to, once it has.
    void settle();
    /// Called on the writer's thread as a job ends: tells \a self, if it is still there, then marks the job done.
    static void finishOnWriter(const QPointer<AutoBackup> &self, const std::shared_ptr<Pending> &pending);
    void setProblem(const QString &problem);

    Document &m_document;
    BackupStore &m_store;
    QTimer m_timer;
    /// What the backup that this document wrote or restored is filed under. No other backup is ever removed.
    QString m_filedAs;
    QString m_problem;
    bool m_behind = false;
    /// Whether the changes behind the backup being written fell due meanwhile, and go as soon as it is done.
    bool m_dueMeanwhile = false;
    /// The digest of the text in the backup that m_filedAs names, and what it says its changes began from; empty when
    /// not known.
    QByteArray m_filedDigest;
    QByteArray m_filedBase;
    /// Counts the changes, so that those made while a backup is being written are known to be behind it.
    quint64 m_changes = 0;
    std::shared_ptr<Pending> m_pending;
};
