#include "zdrovmenu.h"

#include "util/unimplemented.h"

ZDrovMenu::ZDrovMenu(QWidget *parent, DropShadowType shadow)
    : ZLiteMenu(parent, shadow)
{
    DROV_UNIMPLEMENTED();
}
