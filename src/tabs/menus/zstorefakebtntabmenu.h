#pragma once

#include "zdrovmenu.h"

#include <QPointer>

class QWidgetAction;
class ZDrovFakeTabButton;
class ZStoreCloseTipsWidget;

/// The right-click menu of a store's tab-like button: close it, or stop showing it by default. The button may go
/// while the menu is open.
class ZStoreFakeBtnTabMenu : public ZDrovMenu
{
    Q_OBJECT

public:
    /// The button that the items act on.
    void setTabButton(ZDrovFakeTabButton *button);
    /// Runs the menu at \a globalPos unless it is empty.
    void showMenu(const QPoint &globalPos);
    /// At the pointer.
    void showMenu();

protected:
    /// The items' texts, translated in the context of each store's menu, and their test names.
    struct Names
    {
        QString closeText;
        QString closeForeverText;
        QString close;
        QString closeForever;
        QString closeForeverRow;
    };

    ZStoreFakeBtnTabMenu(QWidget *parent, const Names &names);

    void doLoadDefaults() override;
    /// The close-forever row of this store, for this menu.
    virtual ZStoreCloseTipsWidget *createCloseTipsRow() = 0;

private slots:
    void onCloseAction();
    void onCloseTipsAction();
    void onCloseWidgetHovered();

private:
    void addTabCloseForeverTips();

    const Names m_names;
    QWidgetAction *m_closeForeverAction = nullptr;
    QPointer<ZDrovFakeTabButton> m_button;
};
