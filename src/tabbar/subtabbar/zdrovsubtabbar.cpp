#include "zdrovsubtabbar.h"

#include "util/unimplemented.h"

ZDrovSubTabBar::ZDrovSubTabBar(QWidget *parent)
    : QWidget(parent)
{
    DROV_UNIMPLEMENTED();
}

QString ZDrovSubTabBar::tabDelayResizingProperty()
{
    return QStringLiteral("tabDelayResizing");
}

QList<ZDrovTab *> ZDrovSubTabBar::tabs() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

bool ZDrovSubTabBar::isDelayResizing() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovSubTabBar::dragNewMainWindow(QMouseEvent *, int)
{
    DROV_UNIMPLEMENTED();
    return false;
}
