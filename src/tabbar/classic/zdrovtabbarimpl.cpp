#include "zdrovtabbarimpl.h"

#include "util/unimplemented.h"

ZDrovTabBarImpl::ZDrovTabBarImpl(QWidget *parent, ZDrovCentralSubPages *subPages)
    : ZDrovTabBar2024(parent, subPages)
{
    DROV_UNIMPLEMENTED();
}
