#include "mainwindow/zdrovmainwindow_p.h"

#include "util/unimplemented.h"

void ZDrovMainWindow::notifyOpenFiles(const QStringList &, ProxyStrategy, ZDrovSubPage *, const QVariantMap &, bool,
                                      OpenMode)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindow::notifyOpenFiles(const QStringList &, WidgetType, ProxyStrategy, const QVariantMap &, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindow::notifyOpenFilesMergeShortTime(const QStringList &, const QVariantMap &, bool, OpenMode)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindow::shortTimeNotifyOpenFiles(ZDrovMainWindow *, const QStringList &, const QVariantMap &, bool,
                                               OpenMode)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindow::OpenOdfFiles(const QStringList &)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovMainWindow::hasOpenedFile(const QString &) const
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovMainWindow::findOpenStateFiles(const QStringList &files, QStringList &, QStringList &unopened) const
{
    DROV_UNIMPLEMENTED();
    unopened += files;
}
