#pragma once

#include <QObject>
#include <QVariant>

/// The user's way to the backups of documents. It shows them as the backup folder in the file manager, whichever page
/// is asked for.
class ZBackupCenterMgr : public QObject
{
    Q_OBJECT

public:
    enum PageType : int { DefaultPage = 0, LocalBackupPage = 4 };

    static ZBackupCenterMgr *instance();
    /// A page is named by its number; any other name means the default page.
    static PageType convertPageType(const QString &name);

    bool openBackupCenter(PageType page, const QVariantMap &params);
    bool openBackupDir();

signals:
    // What the user has changed in the backup centre
    void backupSwitchStateChanged(bool enabled);
    void backupDirChange(const QString &folder);
    void backupModeChange(int mode, int interval);
    void backupKeepCacheDaysChange(int days);

    /// What has been changed elsewhere.
    void notifyChangeBackupSettings(const QVariantMap &settings);

private:
    ZBackupCenterMgr() = default;
};
