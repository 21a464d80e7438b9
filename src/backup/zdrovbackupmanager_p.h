#pragma once

#include "backupfiles.h"
#include "dozovov/services/zbackuprecord.h"
#include "os/damagedfile.h"
#include "os/namedmutex.h"
#include "zdrovbackupmanager.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QPointer>
#include <QTimer>

#include <atomic>

/// A backup file as it stands, so that one that a document process has written since can be told from it.
struct BackupFileState
{
    QString path;
    os::FileIdentity identity;
    qint64 size = 0;
    QDateTime modified;

    bool operator==(const BackupFileState &other) const
    {
        return path == other.path && identity == other.identity && size == other.size && modified == other.modified;
    }
    bool operator!=(const BackupFileState &other) const { return !(*this == other); }
};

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
    /// Whether it did so, and so stays on the tag.
    bool leaveUnsavedBackupsToNextShell() const;

    // Recovery records
    static QString adjustFilePath(QString path);
    void loadRecoverInfo();
    void claimCrashedEntries(const QString &path, ZBackupRecord::Entries &entries, bool leaveCrashes) const;
    /// Gives back what this run took over of ended runs at its start and has left as it was, unless one of its tabs
    /// shows the document: the records then name it as a crash's again.
    void releaseClaimedBackups();
    /// The backups that the records name as this run's and that are on disk, also where they went with the folder that
    /// the user chose since, by application and document.
    QMap<QString, BackupFileState> ownBackups() const;
    /// Whether the records name a backup of this run, of unsaved changes that nobody has saved or given up, that its
    /// document processes have written since its start; or one that it gave back to the crash and that no running
    /// shell has taken up since.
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
    /// Held while this run has a crash that it has neither taken up nor left to the next shell, as while it asks to
    /// move old backups or its work areas wait for the plug-ins: a shell started beside it meanwhile leaves the work
    /// areas and the crash's backups to it.
    std::unique_ptr<os::NamedMutex> crashHold;
    /// Whether another start holds a crash that it has not yet taken up; never for a run that holds one itself.
    bool isCrashHeldElsewhere() const;
    /// A move of backup files was started by a process that is gone.
    bool lastMoveUnfinished = false;
    bool oldAutoRecoverPathFound = false;
    QMap<QString, QStringList> lastOpenFilesBeforUpdate;
    /// The path keys of the documents whose unsaved changes wait in backup files.
    QStringList dirtyList;
    /// This run's backups as its start found them, once it had taken over those of ended runs; empty once it has left
    /// the crash to the next shell.
    QMap<QString, BackupFileState> backupsAtStart;
    /// What releaseClaimedBackups() gave back, by application and document, with its backup.
    QMap<QString, QString> released;
    /// Collected for getClearBKDirtySize().
    QVector<BackupEntry> bkDirtyInfos;
    std::shared_ptr<std::atomic_int> asyncClearCancel;
    QPointer<QTimer> asyncClearTimer;
};
