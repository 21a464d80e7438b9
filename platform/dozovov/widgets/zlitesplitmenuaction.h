#pragma once

#include "zlitemenuactionbase.h"

#include <QMargins>
#include <QPointer>

// One menu row that offers a main action and, beside it, further ones. Set it up before it is added
// to a menu. From the keyboard, Left and Right choose among the row's actions.
class ZLiteSplitMenuAction : public ZLiteMenuActionBase
{
    Q_OBJECT

public:
    explicit ZLiteSplitMenuAction(QObject *parent);

    void addSplitActions(QAction *mainAction, const QList<QAction *> &splitActions);

    void setLayoutMargins(const QMargins &margins);
    // Around the text of each further action and, if enabled, of the main action.
    void setActionMargins(const QMargins &margins);
    void setEnableMainBtnMargin(bool enabled);
    // Opens the menu of an action when the pointer comes to it, not only on a click.
    void setEnableSubMenuHoverShow(bool enabled);

protected:
    QWidget *createWidget(QWidget *parent) override;

    // Lets a derived item decorate each button of the row: what it adds to the button's layout sits at the end of
    // the button, which grows by it.
    virtual void prepareActionBtn(QWidget *button, bool isMain);

private:
    QPointer<QAction> m_mainAction;
    QList<QPointer<QAction>> m_splitActions;
    QMargins m_layoutMargins;
    QMargins m_actionMargins;
    bool m_mainButtonMargin = true;
    bool m_subMenuOnHover = false;
};
