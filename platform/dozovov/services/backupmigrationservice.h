#pragma once

#include <QFileInfo>
#include <QObject>
#include <QStringList>

#include <atomic>
#include <functional>

namespace ZBackupMigration {

/// The folders in which earlier versions or earlier choices of the user kept backups, whether or not they exist.
QStringList oldBackupFolders();
/// A backup or the note of its origin. An old folder may be one that also holds the user's own documents.
bool isBackupFile(const QFileInfo &file);

struct BackupMigrationPlan
{
    QStringList sources;
    QString target;
};

struct MigrationContext
{
    /// Files that are only ever looked for directly in one folder, and so stay there.
    QString recordFolder;
    QStringList recordNames;
    /// Any other file is left where it is, and is not counted.
    std::function<bool(const QFileInfo &)> concerns = isBackupFile;
};

struct BackupTransactionResult
{
    enum Status : quint8 { Succeeded = 0, Failed = 1, Cancelled = 2 };

    Status status = Succeeded;
};

/// Moves backup files to the current backup folder, all or none. It may be used from any thread, for one transaction at
/// a time.
class BackupMigrationService : public QObject
{
    Q_OBJECT

public:
    static BackupMigrationService *instance();

    BackupMigrationPlan buildShellMigrationPlan() const;
    MigrationContext defaultShellMigrationContext() const;

    /// Blocks. The originals are removed only when every copy is on disk; otherwise the copies are. No file is
    /// overwritten: one whose name is taken by other contents gets a number.
    BackupTransactionResult executeBackupTransaction(const BackupMigrationPlan &plan, const MigrationContext &context);
    void requestCancelTransaction() { m_cancelled = true; }

    // The settings note the folder that a transaction is moving to, and the one that the last success moved to.
    bool isBackupPathCommitted(const QString &path) const;
    void commitShellBackupRegistry(const BackupMigrationPlan &plan);
    void abortShellBackupRegistry();

signals:
    /// Once for each file, on the transaction's thread.
    void progressChanged(int filesDone, int fileCount, qint64 bytesDone, qint64 byteCount);

private:
    BackupMigrationService() = default;

    std::atomic_bool m_cancelled{false};
};

} // namespace ZBackupMigration
