#include "zappuibase.h"

#include "dozovov/customui/zcustomui_context.h"
#include "dozovov/script/jsinterfaces.h"

#include <QJsonArray>
#include <QJsonObject>

ZAppUIBase::ZAppUIBase(QObject *host, QObject *parent)
    : QObject(parent)
    , m_host(host)
{
}

const ZCustomUi_Context *ZAppUIBase::context() const
{
    return dynamic_cast<const ZCustomUi_Context *>(m_host);
}

bool ZAppUIBase::forEachItem(const QJsonObject &object, const QString &type,
                             const std::function<bool(const QJsonObject &)> &parseItem) const
{
    const QJsonArray items = object["items"].toArray();
    return context() && std::all_of(items.begin(), items.end(), [&](const QJsonValue &item) {
               return item["type"] != type || parseItem(item.toObject());
           });
}

bool ZAppUIBase::forEachItem(IJSONValue *object, const QString &type,
                             const std::function<bool(IJSONValue *)> &parseItem) const
{
    if (!context() || !object)
        return false;
    ZSharedVariant items;
    if (object->getMember("items", items) != ZScriptResult::Ok)
        return true;
    if (!items.isArray())
        return false;
    for (const ZSharedVariant &value : items.flattened()) {
        const auto item = value.query<IJSONValue>();
        QString itemType;
        if (context()->stringAttribute(item.get(), "type", itemType) && itemType == type && !parseItem(item.get()))
            return false;
    }
    return true;
}
