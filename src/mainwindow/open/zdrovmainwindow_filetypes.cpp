#include "mainwindow/zdrovmainwindow_p.h"

#include "util/unimplemented.h"

ZDrovStartup::IndependentAppType ZDrovMainWindow::pluginWidgetType2IndependentAppType(WidgetType)
{
    DROV_UNIMPLEMENTED();
    return {};
}

ZDrovMainWindow::WidgetType ZDrovMainWindow::getDrovMainPageType() const
{
    DROV_UNIMPLEMENTED();
    return ZDrovPluginWidget::invalidWidgetType;
}

bool ZDrovMainWindow::isRunProcess(const QStringList &, WidgetType) const
{
    DROV_UNIMPLEMENTED();
    return false;
}
