#pragma once

#include "zlitedialog.h"

#include <array>

class QCheckBox;
class QHBoxLayout;
class ZLiteButton;
class ZLiteIconWidget;
class ZLiteLabel;

// The library's message box: a title with an icon, a text, room for widgets of the caller's, a check
// box and up to three buttons. At first it has "OK" and "Cancel". Texts are always plain.
class ZLiteContentDlg : public ZLiteDialog
{
    Q_OBJECT

public:
    enum IconType {
        NoIcon = 0,
        InformationIcon = 1,
        WarningIcon = 2,
        ErrorIcon = 3,
        SuccessIcon = 4,
    };

    // Unless set otherwise, their results are Accepted, AlternativeResult and Rejected.
    enum ButtonType {
        ConfirmButton = 0,
        AlternativeButton = 1,
        CancelButton = 2,
    };

    static constexpr int AlternativeResult = 2;

    explicit ZLiteContentDlg(QWidget *parent = nullptr, IconType iconType = NoIcon);

    void setTitle(const QString &title);
    QString title() const;
    void setTitleIcon(IconType type);
    void setTitleIcon(const QIcon &icon);
    void setContent(const QString &content);
    QString content() const;
    // Below the text; an index of -1 appends.
    void setCustomContentWidget(QWidget *widget, int index = -1, Qt::Alignment alignment = {});

    // The check box shows once it has a text.
    void setCheckBoxText(const QString &text);
    bool isCheckBoxChecked() const;

    // Giving a button a text shows it.
    void setButtonText(ButtonType type, const QString &text);
    void setButtonVisible(ButtonType type, bool visible);
    void setButtonEnable(ButtonType type, bool enabled);
    void setButtonResult(ButtonType type, int result);
    // The button that Return presses. It is highlighted and stands last.
    void setDefaultButton(ButtonType type);
    void setOnlyButton(ButtonType type = ConfirmButton);
    ZLiteButton *button(ButtonType type) const { return m_buttons[type]; }

    void setCloseButtonVisible(bool visible);
    // The result of the close button, of Escape and of closing the window.
    void setCloseButtonResult(int result);

    // The button that ended the dialog; closing it counts as CancelButton.
    ButtonType gainDoneBtnType() const { return m_doneButton; }

public slots:
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

    virtual void onCloseButtonClicked();

private:
    QLayout *createTitleRow();
    QLayout *createButtonRow();
    void finish(ButtonType button, int result);

    ZLiteIconWidget *m_icon = nullptr;
    ZLiteLabel *m_title = nullptr;
    ZLiteLabel *m_content = nullptr;
    ZLiteButton *m_closeButton = nullptr;
    QCheckBox *m_checkBox = nullptr;
    QVBoxLayout *m_customLayout = nullptr;
    QHBoxLayout *m_buttonLayout = nullptr;
    std::array<ZLiteButton *, 3> m_buttons{};
    std::array<int, 3> m_results{Accepted, AlternativeResult, Rejected};
    int m_closeResult = Rejected;
    ButtonType m_defaultButton = ConfirmButton;
    ButtonType m_doneButton = CancelButton;
};
