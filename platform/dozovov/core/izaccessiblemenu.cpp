#include "izaccessiblemenu.h"

#include <QWidget>

IZAccessibleMenu::~IZAccessibleMenu() = default;

IZAccessibleMenu *IZAccessibleMenu::get(QWidget *widget)
{
    return dynamic_cast<IZAccessibleMenu *>(widget);
}
