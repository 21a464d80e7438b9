#include "tabbar/core/zdrovtabbar2024_p.h"

#include "util/unimplemented.h"

void ZDrovTabBar2024Private::ensureMainLayout()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::ensureTabsLayout()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::ensureFixedTabsLayout()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::ensureFlexibleTabsArea()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::ensureFlexibleTabsLayout()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::ensureFixedLayoutSeparator()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::ensureCommercialLayout()
{
    DROV_UNIMPLEMENTED();
}

QBoxLayout *ZDrovTabBar2024Private::subLayout(CurrentLayout)
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

ZDrovTabBar2024Private::CurrentLayout ZDrovTabBar2024Private::layoutAt(const QPoint &)
{
    DROV_UNIMPLEMENTED();
    return NoLayout;
}

int ZDrovTabBar2024Private::indexAtPoint(CurrentLayout, const QPoint &)
{
    DROV_UNIMPLEMENTED();
    return -1;
}

Qt::Alignment ZDrovTabBar2024Private::layoutAlignment() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

void ZDrovTabBar2024Private::ensureTabVisible(QWidget *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::onLayoutMoveAnimationFinished(CurrentLayout, int, int)
{
    DROV_UNIMPLEMENTED();
}
