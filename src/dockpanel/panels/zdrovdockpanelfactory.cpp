#include "zdrovdockpanelfactory.h"

#include <QHash>

namespace {

QHash<int, ZDrovDockPanelFactoryItemBase *> &registry()
{
    static QHash<int, ZDrovDockPanelFactoryItemBase *> items;
    return items;
}

} // namespace

void ZDrovDockPanelFactory::registerDockPanelPlugin(ZDrovDockPanelFactoryItemBase *item)
{
    if (item)
        registry().insert(item->type(), item);
}

void ZDrovDockPanelFactory::unregisterDockPanelPlugin(ZDrovDockPanelFactoryItemBase *item)
{
    // Whichever item holds the type goes.
    if (item && !registry().isEmpty())
        registry().remove(item->type());
}

ZDrovDockPanel *ZDrovDockPanelFactory::createDockPanelWidget(QWidget *parent, ZDrovPanel::eDockPanelType type,
                                                             const QString &id, const QVariantMap &params)
{
    ZDrovDockPanelFactoryItemBase *item = registry().value(type);
    return item ? item->create(parent, type, id, params) : nullptr;
}

bool ZDrovDockPanelFactory::findDockPanelPlugin(ZDrovPanel::eDockPanelType type)
{
    return registry().contains(type);
}

void ZDrovDockPanelFactory::clearFactory()
{
    registry().clear();
}
