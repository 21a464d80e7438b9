#include "tabbar/core/zdrovtabbar2024_p.h"

#include "util/unimplemented.h"

void ZDrovTabBar2024::showCreateFileMenu(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024::showCreateFilePanel(const QString &)
{
    DROV_UNIMPLEMENTED();
}
