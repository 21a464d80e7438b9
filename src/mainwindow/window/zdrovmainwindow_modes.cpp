#include "mainwindow/zdrovmainwindow_p.h"

#include "util/unimplemented.h"

bool ZDrovMainWindow::isEmbedding() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovMainWindow::setEmbedding(bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindow::setPreviewMode(bool)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovMainWindow::isBlockWindowStateChangeNotifyArdo() const
{
    return d->blockWindowStateChangeNotify;
}

void ZDrovMainWindow::setBlockWindowStateChangeNotifyArdo(bool block)
{
    d->blockWindowStateChangeNotify = block;
}

void ZDrovMainWindow::addDisableUpdate()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindow::releaseDisableUpdate()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindow::startGlobalContentTransition(const QRect &, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindow::endGlobalContentTransition(const QRect &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindow::presetWindowEffects()
{
    DROV_UNIMPLEMENTED();
}
