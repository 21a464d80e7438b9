#pragma once

#include "startup/shortcuts/zdrovfastlink.h"

#include <QDialog>

class QCheckBox;
class QWidget;
class ZLiteLabel;

namespace zd {
class ZDButton;
class ZDConfirmGroup;
class ZDContentGroup;
class ZDDialogButtonBox;
class ZDHBoxLayout;
class ZDLabel;
class ZDVBoxLayout;
} // namespace zd

/// The dialog in which the user confirms a shortcut and chooses where it goes. Confirm writes the shortcuts through
/// ZDrovFastLink::createFastLink and tells the outcome in a toast.
class ZDrovCreateFastLinkDialog : public QDialog
{
    Q_OBJECT

public:
    ZDrovCreateFastLinkDialog(const ZDrovFastLink::FastLinkInfo &info, QWidget *parent);
    ~ZDrovCreateFastLinkDialog() override;

    /// The record as the check boxes have it now.
    const ZDrovFastLink::FastLinkInfo &info() const { return m_info; }

private:
    void initUi();
    void initSubjectRow();
    void initPositionOptions();
    QCheckBox *addPositionCheckBox(ZDrovFastLink::Position position, const QString &text, bool checked);
    void initButtons();
    void updateConfirmEnabled();
    void onConfirm();
    void reportAddResult(bool success);

    ZDrovFastLink::FastLinkInfo m_info;
    zd::ZDVBoxLayout *m_mainLayout = nullptr;
    zd::ZDVBoxLayout *m_contentLayout = nullptr;
    zd::ZDVBoxLayout *m_optionsLayout = nullptr;
    zd::ZDHBoxLayout *m_subjectLayout = nullptr;
    zd::ZDContentGroup *m_contentGroup = nullptr;
    zd::ZDLabel *m_descriptionLabel = nullptr;
    QWidget *m_subjectRow = nullptr;
    zd::ZDLabel *m_optionsLabel = nullptr;
    QCheckBox *m_desktopBox = nullptr;
    QCheckBox *m_startMenuBox = nullptr;
    QCheckBox *m_taskBarBox = nullptr;
    zd::ZDButton *m_cancelButton = nullptr;
    zd::ZDButton *m_confirmButton = nullptr;
    zd::ZDDialogButtonBox *m_buttonBox = nullptr;
    zd::ZDConfirmGroup *m_confirmGroup = nullptr;
};
