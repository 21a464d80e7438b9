#include "mainwindow/zdrovmainwindow_p.h"

#include "util/unimplemented.h"

ZDrovMainWindow *ZDrovMainWindow::findOrCreateMainWindow(HeaderBarType, bool)
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

ZDrovSubPage *ZDrovMainWindow::dragSubPage() const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

void ZDrovMainWindow::setDragSubPage(ZDrovSubPage *)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovMainWindow::canMergeIntoOtherWindow() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovMainWindow::tryMergeIntoOtherMainWindow(const QPoint &, ZDrovSubPage *, bool, QRect *)
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovMainWindow::tryMoveIntoSubPage(ZDrovMainWindow *, ZDrovSubPage *, int)
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovMainWindow::isBeAttaching() const
{
    return d->beAttaching;
}

void ZDrovMainWindow::setBeAttaching(bool attaching)
{
    d->beAttaching = attaching;
}

void ZDrovMainWindow::onMergeBtnClicked()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindow::onBackToMainwin()
{
    DROV_UNIMPLEMENTED();
}
