/*
 * Finds a widget's menu interface by cross-cast; offered() checks for null and the enabled state
 * before it asks the control itself.
 */
#include "izaccessiblemenu.h"

#include <QWidget>

IZAccessibleMenu::~IZAccessibleMenu() = default;

IZAccessibleMenu *IZAccessibleMenu::get(QWidget *widget)
{
    return dynamic_cast<IZAccessibleMenu *>(widget);
}

IZAccessibleMenu *IZAccessibleMenu::offered(QWidget *widget)
{
    IZAccessibleMenu *menu = widget && widget->isEnabled() ? get(widget) : nullptr;
    return menu && menu->canAccessibleShowMenu() ? menu : nullptr;
}
