#include "mainwindow/zdrovmainwindow_p.h"

#include "util/unimplemented.h"

void ZDrovMainWindow::localActivate()
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovMainWindow::isTopHint() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovMainWindow::setToTopHint(bool)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovMainWindow::isFakeHidden() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovMainWindow::setFakeHide(bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindow::updateWindowTitle()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindow::changeFloatingCtrlsOperableState(bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindow::showToFront(bool, bool, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindow::onMinBtnClicked()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindow::onRestoreMaxBtnClicked()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindow::onTopBtnClicked()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindow::onUkuiTabletModeChanged()
{
    DROV_UNIMPLEMENTED();
}
