#include "mainwindow/zdrovmainwindow_p.h"

#include "util/unimplemented.h"

bool ZDrovMainWindow::event(QEvent *event)
{
    DROV_UNIMPLEMENTED();
    return ZLiteMainWindow::event(event);
}

void ZDrovMainWindow::showEvent(QShowEvent *event)
{
    DROV_UNIMPLEMENTED();
    ZLiteMainWindow::showEvent(event);
}

void ZDrovMainWindow::paintEvent(QPaintEvent *event)
{
    DROV_UNIMPLEMENTED();
    ZLiteMainWindow::paintEvent(event);
}

void ZDrovMainWindow::moveEvent(QMoveEvent *event)
{
    DROV_UNIMPLEMENTED();
    ZLiteMainWindow::moveEvent(event);
}

void ZDrovMainWindow::resizeEvent(QResizeEvent *event)
{
    DROV_UNIMPLEMENTED();
    ZLiteMainWindow::resizeEvent(event);
}
