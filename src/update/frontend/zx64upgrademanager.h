#pragma once

#include <QObject>

/// Downloads and installs the 64-bit edition, which also serves to reinstall the suite.
class ZX64UpgradeManager : public QObject
{
    Q_OBJECT

public:
    explicit ZX64UpgradeManager(QObject *parent);

    void popup();

signals:
    void sigClickedBackDownload();
    void sigClickedCancelDownload();
    void sigClosedDialog();
    void sigClickedRetry();
    void sigClickedInstall();
};
