#include "mainwindow/zdrovmainwindow_p.h"

#include "util/unimplemented.h"

void ZDrovMainWindow::notifyNewFiles(const QStringList &, WidgetType, ProxyStrategy, const QVariantMap &, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindow::notifyShortCutNewTabTrigger(const QVariantMap &)
{
    DROV_UNIMPLEMENTED();
}

ZDrovMainWindow::WidgetType ZDrovMainWindow::showLiteNewDocSelector()
{
    DROV_UNIMPLEMENTED();
    return ZDrovPluginWidget::invalidWidgetType;
}

void ZDrovMainWindow::notifyOpenPlexaTemp(const QString &, const QVariantList &, WidgetType, ProxyStrategy,
                                          ZDrovSubPage *, const QVariantMap &)
{
    DROV_UNIMPLEMENTED();
}
