#include "zdrovmenu.h"

ZDrovMenu::ZDrovMenu(QWidget *parent, DropShadowType shadow)
    : ZLiteMenu(parent, shadow)
{
    // Derived menus keep this name and theme class.
    const QString name = QStringLiteral("ZDrovMenu");
    setObjectName(name);
    setProperty(ZDrawHelper::ObjectThemeClassName, name);
    applyMenuItemTheme(QStringLiteral("ZMenuWidgetItem"));
    ZDrawHelper::regIconColorGroup(this);
}
