#include "zdrovheaderbar.h"

#include "util/unimplemented.h"

ZDrovHeaderBar::ZDrovHeaderBar(QWidget *parent, ZDrovCentralArea *centralArea)
    : ZDrovHeaderBarBase(parent, centralArea, TabbedHeaderBar)
{
    DROV_UNIMPLEMENTED();
}

ZDrovTabBar *ZDrovHeaderBar::tabBar() const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

ZDrovHeaderAvatar *ZDrovHeaderBar::headerAvatar() const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

QWidget *ZDrovHeaderBar::headerUpgrade() const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

bool ZDrovHeaderBar::reservesAvatarSpace() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovHeaderBar::isSingleLine() const
{
    DROV_UNIMPLEMENTED();
    return true;
}

void ZDrovHeaderBar::setSingleLine(bool, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovHeaderBar::setDisableNCHitTest(bool)
{
    DROV_UNIMPLEMENTED();
}

QPainterPath ZDrovHeaderBar::getPaintingClipPath() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

void ZDrovHeaderBar::openPreviewControlEnableWidget(bool) const
{
    DROV_UNIMPLEMENTED();
}
