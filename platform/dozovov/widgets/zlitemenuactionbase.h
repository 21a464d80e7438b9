#pragma once

#include <QWidgetAction>

// A menu item that is made of several controls.
class ZLiteMenuActionBase : public QWidgetAction
{
    Q_OBJECT

public:
    explicit ZLiteMenuActionBase(QObject *parent);

    // False when the control at `globalPos` is disabled.
    bool isMenuActionWidgetEnabled(const QPoint &globalPos) const;
};
