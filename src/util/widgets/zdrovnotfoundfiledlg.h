#pragma once

#include "dozovov/widgets/znotfoundfiledlgbase.h"

// Shown when a document cannot be found: opens its folder, the backup centre or the recovery app.
class ZDrovNotFoundFileDlg : public ZNotFoundFileDlgBase
{
    Q_OBJECT

public:
    // Besides Rejected, and Accepted when there is no recovery app to start.
    enum Result {
        BackupViewed = 2,
        RecoveryStarted = 3,
        FolderShown = 4,
    };

    ZDrovNotFoundFileDlg(const QString &title, const QString &message, const QString &filePath, IconType iconType,
                         QWidget *parent);
    // Opens the backup centre, if the user asked for it, now that the dialog is out of its way.
    ~ZDrovNotFoundFileDlg() override;

protected:
    void doClose() override;
    void openFilePath() override;
    void viewBackup() override;
    void recoverFile() override;

    // True when the file or its folder exists.
    bool explorerFile(const QString &path);
    static bool IsInternetURL(const QString &path);
    void _promptWarning(const QString &text);

private:
    bool m_viewBackup = false;
};
