#pragma once

#include "jsinterfaces.h"

#include <QJsonValue>

/// A JSON object or array of a page, as a script value.
class ZJSJsonValue : public IJSONValue
{
public:
    explicit ZJSJsonValue(const QJsonValue &json)
        : m_json(json)
    {
    }

    const QJsonValue &json() const { return m_json; }
    ZScriptResult getMember(const QString &name, ZSharedVariant &value) override;

private:
    QJsonValue m_json;
};
