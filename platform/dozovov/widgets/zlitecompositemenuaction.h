#pragma once

#include "zlitesplitmenuaction.h"

// A split item that can also have a sub-menu. Without further actions it is an ordinary menu item.
class ZLiteCompositeMenuAction : public ZLiteSplitMenuAction
{
    Q_OBJECT

public:
    explicit ZLiteCompositeMenuAction(QObject *parent);

    void addSplitActions(QAction *mainAction, const QList<QAction *> &splitActions);

protected:
    QWidget *createWidget(QWidget *parent) override;

private:
    bool m_split = false;
};
