#include "zdrovpluginwidgetfactoryitem.h"

#include "zdrovpluginwidgetfactory.h"

#include <QMetaMethod>

ZDrovPluginWidgetFactoryItemBase::ZDrovPluginWidgetFactoryItemBase(ZDrovPluginWidget::WidgetType type)
    : m_type(type)
{
}

ZDrovPluginWidgetFactoryItemBase::ZDrovPluginWidgetFactoryItemBase(const QString &name)
    : m_name(name)
{
}

void ZDrovPluginWidgetFactoryItemBase::registerItem()
{
    if (m_type != ZDrovPluginWidget::invalidWidgetType)
        ZDrovPluginWidgetFactory::registerPagePlugin(this);
    else if (!m_name.isEmpty())
        ZDrovPluginWidgetFactory::registerStrPagePlugin(this);
}

void ZDrovPluginWidgetFactoryItemBase::unregisterItem()
{
    if (m_type != ZDrovPluginWidget::invalidWidgetType)
        ZDrovPluginWidgetFactory::unregisterPagePlugin(this);
    else if (!m_name.isEmpty())
        ZDrovPluginWidgetFactory::unregisterStrPagePlugin(this);
}

bool ZDrovPluginWidgetFactoryItemBase::hasMethod(const QMetaObject &metaObject, const QString &method)
{
    for (int i = 0; i < metaObject.methodCount(); ++i) {
        if (method == QLatin1String(metaObject.method(i).name()))
            return true;
    }
    return false;
}
