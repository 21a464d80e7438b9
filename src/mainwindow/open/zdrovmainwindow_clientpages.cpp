#include "mainwindow/zdrovmainwindow_p.h"

#include "util/unimplemented.h"

ZDrovArdoPage *ZDrovMainWindow::findArdoPage() const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

QList<QPointer<ZDrovArdoPage>> ZDrovMainWindow::findAllArdoPages() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

void ZDrovMainWindow::ensureClientPage(const QString &)
{
    DROV_UNIMPLEMENTED();
}

QWidget *ZDrovMainWindow::getClientMainWindow() const
{
    return d->clientMainWindow;
}

void ZDrovMainWindow::setClientMainWindow(QWidget *window)
{
    d->clientMainWindow = window;
}

QWidget *ZDrovMainWindow::queryClientMainWindow() const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}
