#pragma once

#include "zdrovmenu.h"

#include <QPointer>

class QWidgetAction;
class ZDrovPlexaTabButton;

/// The right-click menu of the template store's tab-like button: close it, or stop showing it by default.
class ZPlexaFakeBtnTabMenu : public ZDrovMenu
{
    Q_OBJECT

public:
    explicit ZPlexaFakeBtnTabMenu(QWidget *parent);

    /// The button that the items act on; it may go while the menu is open.
    void setTabButton(ZDrovPlexaTabButton *button);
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
    QPointer<ZDrovPlexaTabButton> m_button;
};
