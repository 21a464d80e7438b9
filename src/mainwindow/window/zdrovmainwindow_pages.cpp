#include "mainwindow/zdrovmainwindow_p.h"

#include "util/unimplemented.h"

void ZDrovMainWindow::setCurrentPage(WidgetType)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindow::focusInCurrentPage()
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovMainWindow::lockFocusInCurrentPage() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovMainWindow::setLockFocusInCurrentPage(bool)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovMainWindow::isFocusNavigateEnable() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovMainWindow::enableFocusNavigation(bool)
{
    DROV_UNIMPLEMENTED();
}
