/*
 * Cross-casts a widget to its press interface; null stays null.
 */
#include "izaccessiblepress.h"

#include <QWidget>

IZAccessiblePress::~IZAccessiblePress() = default;

IZAccessiblePress *IZAccessiblePress::get(QWidget *widget)
{
    return dynamic_cast<IZAccessiblePress *>(widget);
}
