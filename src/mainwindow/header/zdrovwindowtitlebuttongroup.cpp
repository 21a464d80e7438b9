/*
 * Registers a caption button row with the skin for its icon colour, when there is one, and finds
 * its maximize button.
 */
#include "zdrovwindowtitlebuttongroup.h"

#include "app/zdrovapplication.h"
#include "style/skin/zdrovskin.h"
#include "zdrovwindowtitlebutton.h"

ZDrovWindowTitleButtonGroup::ZDrovWindowTitleButtonGroup(QWidget *parent)
    : QWidget(parent)
{
    if (ZDrovSkin *skin = drovApp ? drovApp->drovSkin() : nullptr)
        skin->regIconThemeArea(this, "ZWindowTitleButtonGroup_IconColor");
}

// Null when no direct child is such a button.
QAbstractButton *ZDrovWindowTitleButtonGroup::restoreMaxButton() const
{
    return findChild<ZDrovRestoreMaxButton *>({}, Qt::FindDirectChildrenOnly);
}
