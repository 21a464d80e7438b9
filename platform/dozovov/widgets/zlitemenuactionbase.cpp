/*
 * Looks up the control under a global point in the widgets created for the action.
 */
#include "zlitemenuactionbase.h"

#include <QWidget>

ZLiteMenuActionBase::ZLiteMenuActionBase(QObject *parent)
    : QWidgetAction(parent)
{
}

bool ZLiteMenuActionBase::isMenuActionWidgetEnabled(const QPoint &globalPos) const
{
    for (const QWidget *row : createdWidgets()) {
        if (const QWidget *control = row->childAt(row->mapFromGlobal(globalPos)))
            return control->isEnabled();
    }
    // Outside their controls the action's own state answers.
    return isEnabled();
}
