/*
 * An action shown as a split row or as an ordinary menu item, depending on whether the last
 * addSplitActions() call had further actions.
 */
#include "zlitecompositemenuaction.h"

ZLiteCompositeMenuAction::ZLiteCompositeMenuAction(QObject *parent)
    : ZLiteSplitMenuAction(parent)
{
}

void ZLiteCompositeMenuAction::addSplitActions(QAction *mainAction, const QList<QAction *> &splitActions)
{
    ZLiteSplitMenuAction::addSplitActions(mainAction, splitActions);
    m_split = !splitActions.isEmpty();
    if (!mainAction)
        return;
    setIcon(mainAction->icon());
    connect(this, &QAction::triggered, mainAction, &QAction::trigger);
}

QWidget *ZLiteCompositeMenuAction::createWidget(QWidget *parent)
{
    // Without a widget, the menu draws the item itself.
    return m_split ? ZLiteSplitMenuAction::createWidget(parent) : nullptr;
}
