#pragma once

#include "util/widgets/zdrovbasedialog.h"

namespace zd {
class ZDLabel;
}

/// Tells the user that no component opens a file's real format.
class ZxUnsupportedFormatDlg : public ZDrovBaseDialog
{
    Q_OBJECT

public:
    explicit ZxUnsupportedFormatDlg(QWidget *parent = nullptr);

    /// Call it once, before the dialog shows. An empty \a realFormat stands for the file's suffix.
    void setFileInfo(const QString &filePath, const QString &realFormat, bool extensionModified);

public slots:
    void done(int result) override;

private:
    QWidget *initTitleBar();
    QWidget *initFileCard();
    QWidget *initContent();
    QWidget *initButtons();
    void updateFileDetail(bool extensionModified);

    zd::ZDLabel *m_fileName = nullptr;
    zd::ZDLabel *m_fileDetail = nullptr;
    zd::ZDLabel *m_tip = nullptr;
    QString m_filePath;
    QString m_realFormat;
};
