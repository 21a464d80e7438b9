#pragma once

#include <QDialog>

/// The guide that moves backup files from folders that are no longer in use to the current one.
class ZDrovConfigGuiderDlg : public QDialog
{
    Q_OBJECT

public:
    /// Which component kept the history of earlier folders.
    enum Mode { NoHistory = 0, FromBackupCenter = 1, FromStorageManager = 2, FromOtherSource = 3 };

    explicit ZDrovConfigGuiderDlg(Mode mode, QWidget *parent = nullptr);

    void init(const QStringList &oldFolders);
    int exec() override;
};
