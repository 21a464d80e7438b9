#pragma once

#include <QString>

#include <memory>

class IJSFunction;
class IJSONValue;
class QJsonObject;

// Reads the attributes of a plug-in's interface description. Each reader returns whether the attribute is there and
// of the right type, and otherwise leaves `out` alone.
class ZCustomUi_Context
{
public:
    virtual ~ZCustomUi_Context() = default;

    bool stringAttribute(const QJsonObject &object, const QString &name, QString &out) const;
    bool stringAttribute(IJSONValue *object, const QString &name, QString &out) const;
    bool boolAttribute(IJSONValue *object, const QString &name, bool &out) const;
    bool funcAttribute(IJSONValue *object, const QString &name, std::shared_ptr<IJSFunction> &out) const;
};
