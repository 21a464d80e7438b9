#pragma once

#include <QWidget>

class QBoxLayout;
class ZDrovConfigGuiderDlg;

/// The last page of the backup guide, built from the guide's result when it is first shown.
class ZGuiderFinishedWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ZGuiderFinishedWidget(ZDrovConfigGuiderDlg *guide);

signals:
    void closeDlg();

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void onViewBackupBtnClicked();
    void onOpenOldBackupPath();
    void onClose();

private:
    void initUi();
    QWidget *createIcon() const;
    QString resultText() const;
    void addButtons(QBoxLayout *row);
    void postClick(const QString &click) const;

    ZDrovConfigGuiderDlg *const m_guide;
};
