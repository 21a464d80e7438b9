#include "mainwindow/zdrovmainwindow_p.h"

#include "util/unimplemented.h"

void ZDrovMainWindow::ShowMessageCenter(const QString &, const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindow::ShowMessageCenterLater(const QString &, const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindow::onShowMessageCenterLater()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindow::ShowSkinCenter(const QString &, const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindow::ShowSkinCenterLater(const QString &, const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindow::onShowSkinCenterLater()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindow::ShowAccountSecurity(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindow::ShowHelpWidget()
{
    DROV_UNIMPLEMENTED();
}

QWidget *ZDrovMainWindow::helpWidget()
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

void ZDrovMainWindow::requestHelpInfo(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindow::ShowHomepageTab(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindow::showStartPageTab(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindow::showRoamSyncBubble(const QString &, const QString &)
{
    DROV_UNIMPLEMENTED();
}
