#include "zdrovpluginwidgetfactory.h"

#include "zdrovpluginwidgetfactoryitem.h"
#include "zrt/dirs.h"

#include <QHash>

namespace {

using Item = ZDrovPluginWidgetFactoryItemBase;

struct Registry
{
    QHash<int, Item *> byType;
    QHash<QString, Item *> byName;
};

// Made by the first item's constructor, so it outlives every static item.
Registry &registry()
{
    static Registry instance;
    return instance;
}

} // namespace

void ZDrovPluginWidgetFactory::registerPagePlugin(Item *item)
{
    registry().byType.insert(item->type(), item);
}

void ZDrovPluginWidgetFactory::registerStrPagePlugin(Item *item)
{
    registry().byName.insert(item->strType(), item);
}

void ZDrovPluginWidgetFactory::unregisterPagePlugin(Item *item)
{
    registry().byType.remove(item->type());
}

void ZDrovPluginWidgetFactory::unregisterStrPagePlugin(Item *item)
{
    registry().byName.remove(item->strType());
}

void ZDrovPluginWidgetFactory::clearFactory()
{
    registry() = {};
}

bool ZDrovPluginWidgetFactory::findPagePlugin(WidgetType type)
{
    return registry().byType.contains(type);
}

bool ZDrovPluginWidgetFactory::findPagePlugin(const QString &name)
{
    return registry().byName.contains(name);
}

bool ZDrovPluginWidgetFactory::canMakePage(WidgetType type, const char *module)
{
    return findPagePlugin(type) || zrt::hasLibrary(QString::fromLatin1(module));
}

ZDrovPluginWidget *ZDrovPluginWidgetFactory::createPluginWidget(WidgetType type, QWidget *parent)
{
    Item *item = registry().byType.value(type);
    return item ? item->create(parent) : nullptr;
}

ZDrovPluginWidget *ZDrovPluginWidgetFactory::createPluginWidget(const QString &name, QWidget *parent)
{
    Item *item = registry().byName.value(name);
    return item ? item->create(parent) : nullptr;
}

bool ZDrovPluginWidgetFactory::isMethodExists(WidgetType type, const QString &method)
{
    Item *item = registry().byType.value(type);
    return item && item->isMethodExists(method);
}

bool ZDrovPluginWidgetFactory::isMethodExists(const QString &name, const QString &method)
{
    Item *item = registry().byName.value(name);
    return item && item->isMethodExists(method);
}
