#include "mainwindow/zdrovmainwindow_p.h"

#include "util/unimplemented.h"

void ZDrovMainWindow::handleCoworkDockPanel(const QByteArray &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindow::handleOmbrelDockPanel(const QByteArray &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindow::openCoworkTabBrowser(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindowPrivate::ensureTandriMsgProcessor()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindowPrivate::handlePageTabBrowser(const QStringList &)
{
    DROV_UNIMPLEMENTED();
}
