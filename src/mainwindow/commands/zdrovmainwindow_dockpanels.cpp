#include "cloud/messages/zdrovmainwindowtandrimsgprocessor.h"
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
    if (!q->findChild<ZDrovMainWindowTandriMsgProcessor *>(QString(), Qt::FindDirectChildrenOnly))
        new ZDrovMainWindowTandriMsgProcessor(q);
}

void ZDrovMainWindowPrivate::handlePageTabBrowser(const QStringList &)
{
    DROV_UNIMPLEMENTED();
}
