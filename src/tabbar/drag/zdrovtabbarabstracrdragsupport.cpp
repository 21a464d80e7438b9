#include "zdrovtabbarabstracrdragsupport.h"

#include "tabbar/common/tearoff.h"
#include "tabs/tab/zdrovtab.h"

bool ZDrovTabBarAbstracrDragSupport::canDetach() const
{
    return TearOff::isAllowedNow();
}

ZDrovTab *ZDrovTabBarAbstracrDragSupport::dragTab() const
{
    return m_info.tab;
}

void ZDrovTabBarAbstracrDragSupport::setDragTab(ZDrovTab *tab)
{
    m_info.tab = tab;
}
