#pragma once

#include "diagnostics/crash/izcrashnotify.h"
#include "zdrovexport.h"

#include <QMap>
#include <QObject>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class ZDrovBackupManagerPrivate;
class ZDrovMainWindow;

/// Document backup and recovery: knows whether the last run crashed and which documents have unsaved changes waiting,
/// clears old backup files, and carries the backup settings to the document processes.
class ZDROV_EXPORT ZDrovBackupManager : public QObject, public IZCrashNotify
{
    Q_OBJECT

public:
    explicit ZDrovBackupManager(QObject *parent = nullptr);
    ~ZDrovBackupManager() override;

    // The start, as the start-up object settles it
    void load();
    void onNewInstance();
    /// The run has shown its first window, and with it brought back what a crash that it found left.
    void onFirstMainwindowShow(ZDrovMainWindow *window = nullptr);
    /// The process whose documents this run is asked to recover, as decimal text.
    QString recoverPid() const;
    void setRecoverPid(const QString &pid);
    int recoverCount() const;
    void setRecoverCount(int count);
    QString getStartFile() const;
    void setStartFile(const QString &file);

    // Crash detection
    bool hasCrash() const;
    /// For a launch that is to be the instance although the check found a shell running: that shell may have died
    /// meanwhile, and that crash is then this run's to recover.
    void recheckCrash();
    /// For a launch that hands its command over to a running shell although the check found a crash: the crashed runs
    /// go back into the running tag, to be recovered by the shell that starts next, or by this launch should the shell
    /// not take its command.
    void leaveCrashToNextShell();
    /// Whether the last check found other shells running.
    bool foundRunningShells() const;
    /// Whether another start has found a crash and not yet brought its windows back nor left it to the next shell: a
    /// run that has none of its own leaves the work areas and the crash's backups to that start.
    bool isCrashHeldElsewhere() const;
    // The ids of the shells of this configuration that run now, as the running tag names them.
    static QList<qint64> runningShellIds();
    void setAppRunningTag();
    /// What another launch does between this one's reading of the running tag and its writing of the changed one;
    /// nothing unless a test stands in for that launch.
    static void setBeforeTagWritten(std::function<void()> step);
    qint32 CrashNotify() override;

    // Recovery records
    bool isInDirtyList(const QString &path) const;
    void updateDirtyList(const QString &path, bool add);
    bool isNeedRecoverFileBeforUpdate() const;
    /// By application name.
    QMap<QString, QStringList> getLastOpenFilesBeforUpdate() const;

    // Clearing old backup files
    QString getBackupPath() const;
    void getBackupKeepCacheDays(int *days) const;
    void checkClearBackupCache();
    /// Collects the backups that are older than the keep period, and returns their size in bytes.
    quint64 getBKDirtyInfosSize();
    /// Deletes the collected backups, and returns the size that they had. While a list of unsaved documents cannot be
    /// read whole, none is deleted, the clearing is not recorded as done, and \a heldBack, when given, tells why.
    quint64 getClearBKDirtySize(QString *heldBack = nullptr);
    static int getAsyncClearBackupCacheDelaySec();
    static bool isAsyncClearBackupCacheEnabled() { return false; }

    // Moving the backup files of earlier versions
    /// True when the start may go on. \a beforeShow, which may be null, runs just before a dialog shows.
    bool moveBackupFiles(void (*beforeShow)());
    /// Whether another process is moving them now.
    bool isMovingBackupFils();
    void moveAutoRecoverFilePathRecode();
    bool hasOldAutoRecoverPath() const;

    // The backup centre and its settings
    /// \a page is a ZBackupCenterMgr::PageType.
    void openBackupCenter(int page, const QVariantMap &params = {});
    void setEnableBackup(bool enable);

public slots:
    /// For containedWindowAdded() of a document page.
    void onSyncDrovBackupInfo();

signals:
    void signalNotifyChangeBkSettings(const QVariantMap &settings);

private slots:
    void onAppAboutToQuit();
    void onSyncDrovBackupInfoImpl(int pageType);
    void onOpenBackupCenter(const QString &pageName, const QVariantMap &params);
    void onBackupModeChanged(int mode, int interval);
    void onBackupDirChange(const QString &folder);
    void onBackupSwitchStateChanged(bool enabled);
    void onBackupKeepCacheDaysChanged(int days);
    void onBackupSettingChanged(const QString &appName, const QMap<QString, QString> &settings);
    void onCheckGlobalShortcut();
    void onAppThreadTiming();
    void onAppTerminating();
    void onStartAsyncClearBackupCache() {}

private:
    void connectSettingSources();
    /// Once the work areas have decided whether they run in this process: they bring the crashed run's windows back, or
    /// the crash is left to the next shell.
    void takeUpCrash();

    const std::unique_ptr<ZDrovBackupManagerPrivate> d;
};
