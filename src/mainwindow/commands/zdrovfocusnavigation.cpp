#include "zdrovfocusnavigation.h"

#include "util/unimplemented.h"

ZDrovFocusNavigation::ZDrovFocusNavigation(QWidget *parent)
    : QObject(parent)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovFocusNavigation::isFocusNavigateEnabled() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovFocusNavigation::setFocusNavigateEnabled(bool)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovFocusNavigation::focusNavigateState() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovFocusNavigation::setFocusNavigateState(bool)
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovFocusNavigation::closeFocusNavigate()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovFocusNavigation::focusCurrentTab()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovFocusNavigation::focusHeaderBarEdge(bool)
{
    DROV_UNIMPLEMENTED();
}
