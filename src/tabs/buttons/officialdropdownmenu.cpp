#include "officialdropdownmenu.h"

#include "dropdownmenustyle.h"
#include "zdrovnewtabbutton.h"

#include <QMouseEvent>

OfficialDropdownMenu::OfficialDropdownMenu(ZDrovNewTabButton *owner)
    : QMenu(owner)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    auto *menuStyle = new DropDownMenuStyle(owner->metaObject()->className());
    menuStyle->setParent(this);
    setStyle(menuStyle);

    setDefaultAction(addAction(ZDrawHelper::loadIcon("symbol_cross_zd", owner), ZDrovNewTabButton::tr("New Document"),
                               owner, &ZDrovNewTabButton::newDocument));
    addAction(ZDrawHelper::loadIcon("ZDrovNewTabButton-official", owner),
              ZDrovNewTabButton::tr("New Official Document"), owner, &ZDrovNewTabButton::newOfficialDocument);
}

void OfficialDropdownMenu::mouseMoveEvent(QMouseEvent *event)
{
    if (rect().contains(event->pos()))
        QMenu::mouseMoveEvent(event);
    else
        hide();
}

void OfficialDropdownMenu::leaveEvent(QEvent *event)
{
    QMenu::leaveEvent(event);
    hide();
}
