#pragma once

#include <QDialog>

/// Explains why new files are saved to the cloud drive, with a link to the option that turns it off. It deletes
/// itself when it is closed.
class ZDrovNewFileToCloudGuideDlg : public QDialog
{
    Q_OBJECT

public:
    explicit ZDrovNewFileToCloudGuideDlg(QWidget *parent = nullptr);

public slots:
    void onCloseButtonClicked();
    void onLinkActivated(const QString &link);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};
