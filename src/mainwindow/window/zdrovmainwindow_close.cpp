#include "mainwindow/zdrovmainwindow_p.h"

#include "util/unimplemented.h"

bool ZDrovMainWindow::isClosing() const
{
    return d->closing;
}

bool ZDrovMainWindow::isClosingWindow() const
{
    return isClosing();
}

bool ZDrovMainWindow::isMainWinClosing() const
{
    return d->mainWinClosing;
}

QString ZDrovMainWindow::traceCloseContext() const
{
    return d->traceCloseContext;
}

void ZDrovMainWindow::addCloseHandlerObject(QObject *object)
{
    d->closeHandlerObjects.append(object);
}

QList<QPointer<QObject>> ZDrovMainWindow::getCloseHandlerObjectList() const
{
    return d->closeHandlerObjects;
}

void ZDrovMainWindow::onCloseBtnClicked()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindow::onMonitorFinshed(const QObject *, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindow::closeEvent(QCloseEvent *)
{
    DROV_UNIMPLEMENTED();
}
