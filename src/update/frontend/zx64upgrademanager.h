#pragma once

#include "zdrovexport.h"

#include <QObject>

/// Downloads and installs the 64-bit edition, which also serves to reinstall the suite.
class ZDROV_EXPORT ZX64UpgradeManager : public QObject
{
    Q_OBJECT

public:
    explicit ZX64UpgradeManager(QObject *parent);

    void popup();

    // For its statistics; set before the first popup()
    QString page;
    QString source;

signals:
    void sigClickedBackDownload();
    void sigClickedCancelDownload();
    void sigClosedDialog();
    void sigClickedRetry();
    void sigClickedInstall();
};
