#pragma once

#include "dozovov/widgets/zlitebutton.h"

#include <QMargins>

class ZDrovTabDelegateCloseButton;
class ZOpacityMorphHelp;

/// The template store's entry for the Japanese interface, drawn like a tab, with a close button on hover and a
/// right-click menu that closes it or stops showing it by default.
class ZDrovTempleteShopTabButton : public ZLiteButton
{
    Q_OBJECT

public:
    explicit ZDrovTempleteShopTabButton(QWidget *parent);
    ~ZDrovTempleteShopTabButton() override;

    // The items of the button's menu.
    void closeFromMenu();
    void noLongerShowFromMenu();
    void updateCloseButtonGeometry();

    QSize sizeHint() const override;

signals:
    void tabHoverChanged(bool hovered);
    void tabCheckChanged(bool checked);

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void onCloseBtnClicked();
    void popupMenu();
    void updateWidget();
    void updateAfterMenuExit();

private:
    bool m_pressed = false;
    /// A menu item closed the button; it goes once the menu has ended.
    bool m_closedByMenu = false;
    QMargins m_extendMargins;
    ZOpacityMorphHelp *m_opacityMorph = nullptr;
    ZDrovTabDelegateCloseButton *m_closeButton = nullptr;
    bool m_menuShown = false;
};
