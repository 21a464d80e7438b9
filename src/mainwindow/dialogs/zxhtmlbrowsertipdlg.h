#pragma once

#include "util/widgets/zdrovbasedialog.h"

/// Offers to open an HTML file in the system's browser.
class ZxHtmlBrowserTipDlg : public ZDrovBaseDialog
{
    Q_OBJECT

public:
    /// \a fileId is empty for a local file.
    ZxHtmlBrowserTipDlg(QWidget *parent, const QString &fileName, bool isCloud, const QString &fileId);

    /// Asks over the start page of \a context, or of the current window, unless the user has switched that off.
    static bool confirmOpenWithBrowser(QObject *context, const QString &fileName, bool isCloud, const QString &fileId);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *initTitleBar();
    QWidget *initContent();
    QWidget *initButtons();
    void onCancel();
    void onClose();
    void onPromptChecked(bool checked);
    void onOpenWithBrowser();
    void post(const QString &operation) const;

    const QString m_fileName;
    const QString m_fileId;
    const bool m_isCloudFile;
    bool m_noRemind = false;
};
