#pragma once

#include <QDialog>

/// Explains why new files are saved to the cloud drive. It deletes itself when it is closed.
class ZDrovNewFileToCloudGuideDlg : public QDialog
{
    Q_OBJECT

public:
    explicit ZDrovNewFileToCloudGuideDlg(QWidget *parent = nullptr);
};
