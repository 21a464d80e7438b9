#pragma once

#include "zdrovmenu.h"

#include <QPointer>

class QWidgetAction;
class ZDrovTempleteShopTabButton;

/// The right-click menu of the template shop's tab-like button: close it, or stop showing it by default.
class ZTempleteShopFakeBtnTabMenu : public ZDrovMenu
{
    Q_OBJECT

public:
    explicit ZTempleteShopFakeBtnTabMenu(QWidget *parent);

    /// The button that the items act on; it may go while the menu is open.
    void setTabButton(ZDrovTempleteShopTabButton *button);
    /// Runs the menu at \a globalPos unless it is empty.
    void showMenu(const QPoint &globalPos);
    /// At the pointer.
    void showMenu();

protected:
    void doLoadDefaults() override;

private slots:
    void onCloseAction();
    void onCloseTipsAction();
    void onCloseWidgetHovered();

private:
    void addTabCloseForeverTips();

    QWidgetAction *m_closeForeverAction = nullptr;
    QPointer<ZDrovTempleteShopTabButton> m_button;
};
