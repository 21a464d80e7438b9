#pragma once

#include "zdrovexport.h"

#include "zdownload/zdownloadtaskid.h"

#include <QObject>
#include <QPointer>

class ZDownloadTask;
class ZLiteContentDlg;
class ZLiteProgressBar;

/// Downloads and installs the 64-bit edition, which also serves to reinstall the suite: a download dialog that can go
/// to the background, then a dialog of success or failure, and the installer started once it proves signed.
class ZDROV_EXPORT ZX64UpgradeManager : public QObject
{
    Q_OBJECT

public:
    explicit ZX64UpgradeManager(QObject *parent);
    ~ZX64UpgradeManager() override;

    /// Shows the download that runs, or starts a new one.
    void popup();

    /// Whether the machine runs a 64-bit x86 system, which gets the 64-bit package.
    static bool isNativeX64System();
    /// Where the package is kept and started from.
    static QString installerPath();
    /// The configuration that names the package's server.
    static QString upgradeConfigName();

    // For its statistics; set before the first popup()
    QString page;
    QString source;

signals:
    void sigClickedBackDownload();
    void sigClickedCancelDownload();
    void sigClosedDialog();
    void sigClickedRetry();
    void sigClickedInstall();

public slots:
    void onDownloadProgress(TASKID id, qint64 total, qint64 received);
    void onDownloadSuccess();
    void onDownloadFailed();
    void onCancelDownload();

private:
    void showDownloadDialog();
    void startDownload();
    void connectTask();
    void disconnectTask();
    void cancelAndClose(const QString &click);
    void releaseDownloadDialog();
    void showResultDialog(bool succeeded);
    void runInstaller();
    void postClickEvent(const QString &value) const;
    void postShowEvent(const QString &value) const;

    QPointer<ZDownloadTask> downloadTask;
    QPointer<ZLiteContentDlg> downloadDialog;
    QPointer<ZLiteProgressBar> progressBar;
    QList<QMetaObject::Connection> m_taskConnections;
};
