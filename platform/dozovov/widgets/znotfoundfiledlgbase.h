#pragma once

#include "zlitecontentdlg.h"

class ZLiteClickableLabel;

// Tells the user that a file is gone and offers ways to find it. A derived class carries them out.
class ZNotFoundFileDlgBase : public ZLiteContentDlg
{
    Q_OBJECT

public:
    ZNotFoundFileDlgBase(const QString &title, const QString &message, const QString &filePath, IconType iconType,
                         QWidget *parent);

    // Whether looking for a backup is offered; it is not at first.
    void setBackupEnable(bool enabled);
    // Whether recovering the file is offered; it is at first.
    void setRecoverEnable(bool enabled);

protected:
    QString filePath() const { return m_filePath; }

    void onCloseButtonClicked() override;

    virtual void doClose() = 0;
    virtual void openFilePath() = 0;
    virtual void viewBackup() = 0;
    virtual void recoverFile() = 0;

private:
    QString m_filePath;
    ZLiteClickableLabel *m_backupLink;
    ZLiteClickableLabel *m_recoverLink;
};
