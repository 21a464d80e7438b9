#include "zdrovpluginwidget.h"

#include "util/unimplemented.h"

ZDrovPluginWidget::ZDrovPluginWidget(QWidget *parent)
    : QWidget(parent)
{
    DROV_UNIMPLEMENTED();
}

QString ZDrovPluginWidget::convertWidgetType(WidgetType)
{
    DROV_UNIMPLEMENTED();
    return {};
}

ZDrovPluginWidget::WidgetType ZDrovPluginWidget::convertWidgetType(const QString &)
{
    DROV_UNIMPLEMENTED();
    return {};
}

ZDrovPluginWidget::WidgetType ZDrovPluginWidget::appName2WidgetType(const QString &)
{
    DROV_UNIMPLEMENTED();
    return {};
}

QString ZDrovPluginWidget::widgetType2AppName(WidgetType)
{
    DROV_UNIMPLEMENTED();
    return {};
}

QString ZDrovPluginWidget::getLibraryName(WidgetType)
{
    DROV_UNIMPLEMENTED();
    return {};
}

void ZDrovPluginWidget::loadLibrary(WidgetType)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovPluginWidget::loadLibrary(const QString &, const QString &)
{
    DROV_UNIMPLEMENTED();
}

ZDrovPluginWidget *ZDrovPluginWidget::createInstance(WidgetType, QWidget *)
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

ZDrovPluginWidget *ZDrovPluginWidget::createInstance(const QString &, const QString &, QWidget *)
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

bool ZDrovPluginWidget::isMethodExists(WidgetType, const QString &)
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovPluginWidget::isCefPluginPage(WidgetType)
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovPluginWidget::isNeedPerfLog(WidgetType)
{
    DROV_UNIMPLEMENTED();
    return false;
}

QMetaEnum ZDrovPluginWidget::getWidgetTypeEnumrator()
{
    DROV_UNIMPLEMENTED();
    return {};
}
