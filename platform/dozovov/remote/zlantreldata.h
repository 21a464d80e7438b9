#pragma once

#include <QJsonObject>
#include <QVector>

#include <memory>

// The data of one group of the remote feature configuration: its configurations, the most applicable first. Each
// maps item names to booleans, numbers, strings, objects or arrays.
class ZLantrelData
{
public:
    explicit ZLantrelData(QVector<QJsonObject> configs)
        : m_configs(std::move(configs))
    {
    }

    bool isValid() const { return !m_configs.isEmpty(); }
    const QVector<QJsonObject> &configs() const { return m_configs; }
    // The items of the first configuration.
    QJsonObject items() const { return m_configs.value(0); }

private:
    QVector<QJsonObject> m_configs;
};

using ZLantrelDataPtr = std::shared_ptr<const ZLantrelData>;
