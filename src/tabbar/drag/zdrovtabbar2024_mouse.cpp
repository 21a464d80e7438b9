#include "tabbar/core/zdrovtabbar2024_p.h"

#include "util/unimplemented.h"

void ZDrovTabBar2024::mousePressEvent(QMouseEvent *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024::mouseMoveEvent(QMouseEvent *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024::mouseReleaseEvent(QMouseEvent *)
{
    DROV_UNIMPLEMENTED();
}
