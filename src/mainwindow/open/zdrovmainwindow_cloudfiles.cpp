#include "mainwindow/zdrovmainwindow_p.h"

#include "util/unimplemented.h"

void ZDrovMainWindow::notifyOpenCloudFile(const QVariantMap &, WidgetType)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindow::openFilesByUrl(const QStringList &, WidgetType, ProxyStrategy, ZDrovSubPage *,
                                     const QVariantMap &, bool)
{
    DROV_UNIMPLEMENTED();
}
