#pragma once

#include <QWidget>

class ZDrovConfigGuiderDlg;

/// The first page of the backup guide: it says what was found, and asks whether to move it.
class ZFoundBackupFileWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ZFoundBackupFileWidget(ZDrovConfigGuiderDlg *guide);

signals:
    void nextStep();
    void closeDlg();

private slots:
    void onRadioToggled(bool declined);
    void onBtnClicked();
    void onOpenOldBackupFilePaths();

private:
    QString description() const;
    QWidget *createOptionCard();
    /// Goes on when the backup folder has room, and ends the guide when it has not.
    void startImport();
    void postAction(const QString &action) const;

    ZDrovConfigGuiderDlg *const m_guide;
    bool m_declined = false;
};
