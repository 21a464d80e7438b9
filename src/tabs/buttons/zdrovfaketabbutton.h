#pragma once

#include "dozovov/widgets/zlitebutton.h"

#include <QMargins>

class ZDrovTabDelegateCloseButton;
class ZOpacityMorphHelp;

/// What the entry buttons drawn like tabs share: a close button that follows the button's hover and press, press
/// feedback, margins that reach past the visible tab, and the press that the preview mode turns into a request.
class ZDrovFakeTabButton : public ZLiteButton
{
    Q_OBJECT

public:
    ZDrovFakeTabButton(QWidget *parent, SizeType sizeType);
    ~ZDrovFakeTabButton() override;

    /// Places the close button as a tab of the flat bar has it; run at set-up and at every resize.
    virtual void updateCloseButtonGeometry();

    // The items of the button's right-click menu. The button goes once the menu has returned.
    virtual void closeFromMenu();
    /// Also turns the button off by default, where it has such a setting.
    virtual void noLongerShowFromMenu();

signals:
    void tabHoverChanged(bool hovered);
    void tabCheckChanged(bool checked);

protected slots:
    void updateWidget();
    /// Repaints, and goes when a menu item closed the button.
    void updateAfterMenuExit();

protected:
    /// Mouse tracking, the press feedback, the margins and the hidden close button; a null \a icon sets none.
    void setUpFakeTab(const QIcon &icon);
    /// The left button went down or up on the button; \a announce tells the close button.
    void setPressedLook(bool pressed, bool announce);

    bool event(QEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

    bool m_pressed = false;
    /// A menu item closed the button; it goes once the menu has ended.
    bool m_closedByMenu = false;
    QMargins m_extendMargins;
    ZOpacityMorphHelp *m_opacityMorph = nullptr;
    ZDrovTabDelegateCloseButton *m_closeButton = nullptr;
    bool m_menuShown = false;
    bool m_hovered = false;
};
