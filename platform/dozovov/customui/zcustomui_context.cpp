/*
 * Reads typed attributes out of either a QJsonObject or a script object. Script lookups share one
 * helper that turns a null object, a failed call and a missing member alike into an empty variant,
 * so the readers have one case of absence to test before they check the type.
 */
#include "zcustomui_context.h"

#include "dozovov/script/jsinterfaces.h"

#include <QJsonObject>

namespace {

// Empty when it is missing.
ZSharedVariant member(IJSONValue *object, const QString &name)
{
    ZSharedVariant value;
    return object && object->getMember(name, value) == ZScriptResult::Ok ? value : ZSharedVariant();
}

} // namespace

bool ZCustomUi_Context::stringAttribute(const QJsonObject &object, const QString &name, QString &out) const
{
    // `out` serves as its own default, so a missing value or one of another type, such as the
    // number 5, leaves the old text.
    out = object[name].toString(out);
    return object[name].isString();
}

bool ZCustomUi_Context::stringAttribute(IJSONValue *object, const QString &name, QString &out) const
{
    const ZSharedVariant value = member(object, name);
    const std::optional<QString> text = value.kind() == ZSharedVariant::Empty ? std::nullopt : value.text();
    out = text.value_or(out);
    return text.has_value();
}

bool ZCustomUi_Context::boolAttribute(IJSONValue *object, const QString &name, bool &out) const
{
    ZSharedVariant value = member(object, name);
    // `out` is written only after both the conversion and the payload check have succeeded.
    if (value.kind() == ZSharedVariant::Empty || value.changeType(ZSharedVariant::Bool) != ZScriptResult::Ok
        || !value.payload<bool>())
        return false;
    out = *value.payload<bool>();
    return true;
}

bool ZCustomUi_Context::funcAttribute(IJSONValue *object, const QString &name, std::shared_ptr<IJSFunction> &out) const
{
    const auto function = member(object, name).query<IJSFunction>();
    if (function)
        out = function;
    return function != nullptr;
}
