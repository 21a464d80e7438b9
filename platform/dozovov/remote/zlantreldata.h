#pragma once

#include <QJsonObject>
#include <QStringList>
#include <QVector>

#include <memory>

// The data of one group of the remote feature configuration: its configurations, the most applicable first. Each
// maps item names to booleans, numbers, strings, objects or arrays.
class ZLantrelData
{
public:
    // `itemOrders` gives each configuration's item names in the order in which the source lists them.
    explicit ZLantrelData(QVector<QJsonObject> configs, QVector<QStringList> itemOrders = {})
        : m_configs(std::move(configs))
        , m_itemOrders(std::move(itemOrders))
    {
    }

    bool isValid() const { return !m_configs.isEmpty(); }
    const QVector<QJsonObject> &configs() const { return m_configs; }
    // The items of the first configuration.
    QJsonObject items() const { return m_configs.value(0); }
    // Their names in the source's order; names that it does not order follow by name.
    QStringList itemNames() const
    {
        const QJsonObject first = items();
        QStringList names;
        for (const QString &name : m_itemOrders.value(0)) {
            if (first.contains(name) && !names.contains(name))
                names << name;
        }
        for (const QString &name : first.keys()) {
            if (!names.contains(name))
                names << name;
        }
        return names;
    }

private:
    QVector<QJsonObject> m_configs;
    QVector<QStringList> m_itemOrders;
};

using ZLantrelDataPtr = std::shared_ptr<const ZLantrelData>;
