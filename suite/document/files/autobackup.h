#pragma once

#include "files/recoveryrecord.h"

#include <QTimer>

class BackupStore;
class Document;

/// Keeps the backup of one document in step with its unsaved changes. The backup outlives this object unless it is
/// discarded.
class AutoBackup : public QObject
{
    Q_OBJECT

public:
    AutoBackup(Document &document, BackupStore &store);

    enum class Restore { Always, UnlessFileIsNewer };
    /// Puts the text of an earlier process's backup into the document, if there is one.
    bool restore(Restore when);
    /// Writes now what would be written in a moment; see BackupStore::write() for \a ifOthers.
    void flush(RecoveryRecord::IfOthers ifOthers = RecoveryRecord::IfOthers::Refuse);
    /// For when the user gives the changes up.
    void discard();

    /// Why the latest changes have no backup, for the user; empty while they have one or need none.
    QString problem() const { return m_problem; }

signals:
    void problemChanged();

private:
    void schedule();
    void setProblem(const QString &problem);

    Document &m_document;
    BackupStore &m_store;
    QTimer m_timer;
    /// What the backup that this document wrote or restored is filed under. No other backup is ever removed.
    QString m_filedAs;
    QString m_problem;
    bool m_behind = false;
};
