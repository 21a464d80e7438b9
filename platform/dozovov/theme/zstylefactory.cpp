#include "zstylefactory.h"

#include "zlitestyle.h"

namespace {

QVector<const ZStyleFactoryItemBase *> &items()
{
    static QVector<const ZStyleFactoryItemBase *> registered;
    return registered;
}

} // namespace

void ZStyleFactory::registerCommand(const ZStyleFactoryItemBase *item)
{
    items().append(item);
}

void ZStyleFactory::unregisterCommand(const ZStyleFactoryItemBase *item)
{
    items().removeAll(item);
}

ZLiteStyle *ZStyleFactory::create(const QString &name)
{
    for (const ZStyleFactoryItemBase *item : qAsConst(items())) {
        if (item->name() == name)
            return item->create();
    }
    return new ZLiteStyle;
}
