#pragma once

#include "backupfiles.h"
#include "dozovov/services/zbackuprecord.h"
#include "os/namedmutex.h"
#include "zdrovbackupmanager.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <atomic>

/// The state of ZDrovBackupManager, and the steps that its operations share.
class ZDrovBackupManagerPrivate
{
public:
    static bool isEmbedding();

    // The running tag: the ids of the shells that have started and not yet ended in order
    static QStringList getAppRuningTag();
    /// Something stands in the place of the tag that is kept while the settings cannot take it, and cannot be read.
    static bool isKeptTagUnusable();
    static bool isRunning(qint64 pid);
    bool isCrashedTag(const QString &entry) const;
    bool checkCrash();
    void clearAppRunningTag() const;
    /// For a run that ends with unsaved changes of its own in backups: the next start brings them back, as a crash's.
    void leaveUnsavedBackupsToNextShell() const;

    // Recovery records
    static QString adjustFilePath(QString path);
    void loadRecoverInfo();
    void claimCrashedEntries(const QString &path, ZBackupRecord::Entries &entries) const;
    /// Whether the records name a backup of this run, of unsaved changes that nobody has saved or given up.
    bool ownsUnsavedBackups() const;
    void initLastOpenFileListBeforUpdate();

    bool isAsyncClearCancelled() const { return asyncClearCancel && *asyncClearCancel != 0; }
    QStringList getOldBackupFilePath();

    QString recoverPid;
    const QString ownPid = QString::number(QCoreApplication::applicationPid());
    QStringList crashedTags;
    QString startFile;
    int recoverCount = 0;
    bool hasCrash = false;
    /// This run has shown its first window, and with it what the crash left: the windows, tabs and backups.
    bool crashTakenUp = false;
    bool othersRunning = false;
    /// This run has joined the running tag as a shell of its own.
    bool joinedTag = false;
    /// Only one start learns of a crash. It holds this until it is the instance, so that the others hand over to it.
    std::unique_ptr<os::NamedMutex> recoveryLock;
    /// A move of backup files was started by a process that is gone.
    bool lastMoveUnfinished = false;
    bool oldAutoRecoverPathFound = false;
    QMap<QString, QStringList> lastOpenFilesBeforUpdate;
    /// The path keys of the documents whose unsaved changes wait in backup files.
    QStringList dirtyList;
    /// Collected for getClearBKDirtySize().
    QVector<BackupEntry> bkDirtyInfos;
    std::shared_ptr<std::atomic_int> asyncClearCancel;
    QPointer<QTimer> asyncClearTimer;
};
