#include "zjsapiutil.h"

#include "zjsjsonvalue.h"
#include "zjspagefunction.h"

#include <QJsonDocument>

namespace {

constexpr char RefusedText[] = "origin not allowed";

// A page's values nest; deeper than this, the rest is dropped.
constexpr int MaxDepth = 64;

QJsonValue toJsonAt(const ZJSVariant &value, int depth);

QJsonValue memberToJson(const std::shared_ptr<ZJSJsonValue> &object)
{
    return object->json();
}

QJsonValue toJsonAt(const ZJSVariant &value, int depth)
{
    if (depth > MaxDepth)
        return QJsonValue::Null;
    switch (value.kind() & ZSharedVariant::BaseMask) {
    case ZSharedVariant::Empty:
    case ZSharedVariant::Null:
        return QJsonValue::Null;
    case ZSharedVariant::Bool:
        return *value.payload<bool>();
    case ZSharedVariant::Int:
        return *value.payload<qint32>();
    case ZSharedVariant::Double:
        return *value.payload<double>();
    default:
        break;
    }
    if (const auto json = value.query<ZJSJsonValue>())
        return memberToJson(json);
    if (value.query<ZJSPageFunction>())
        return QJsonValue::Null;
    if (value.isArray()) {
        QJsonArray array;
        for (const ZJSVariant &element : value.flattened())
            array.append(toJsonAt(element, depth + 1));
        return array;
    }
    if (const std::optional<QString> text = value.text())
        return *text;
    return QJsonValue::Null;
}

ZJSVariant fromPageAt(const QJsonValue &json, qint32 browserId, int depth)
{
    if (json.isObject()) {
        const QJsonObject object = json.toObject();
        const QJsonValue handle = object.value(ZJSApiUtil::FunctionHandleKey);
        if (object.size() == 1 && handle.isDouble() && depth <= MaxDepth)
            return ZJSVariant(ZSharedVariant::Unknown, ZSharedVariant::Object(std::make_shared<ZJSPageFunction>(
                                                           browserId, qint64(handle.toDouble()))));
    }
    return ZJSApiUtil::jsonValue(json);
}

} // namespace

namespace ZJSApiUtil {

void setRetVal(ZJSVariant &result, int status, const QString &message, const ZJSVariant &value)
{
    QJsonObject answer{{"status", status}, {"message", message}};
    answer.insert("value", toJson(value));
    result = jsonValue(answer);
}

void setRetVal(ZJSVariant &result, int status, const QString &message, const QString &value)
{
    setRetVal(result, status, message, stringValue(value));
}

ZJSVariant stringValue(const QString &text)
{
    ZJSVariant value;
    value.assign(QVariant(text));
    return value;
}

ZJSVariant jsonValue(const QJsonValue &json)
{
    ZJSVariant value;
    switch (json.type()) {
    case QJsonValue::Bool:
        return ZJSVariant(ZSharedVariant::Bool, json.toBool());
    case QJsonValue::Double:
        return ZJSVariant(ZSharedVariant::Double, json.toDouble());
    case QJsonValue::String:
        return stringValue(json.toString());
    case QJsonValue::Array:
    case QJsonValue::Object:
        return ZJSVariant(ZSharedVariant::Dispatch, ZSharedVariant::Object(std::make_shared<ZJSJsonValue>(json)));
    case QJsonValue::Null:
        return ZJSVariant(ZSharedVariant::Null, {});
    case QJsonValue::Undefined:
        break;
    }
    return value;
}

QJsonValue toJson(const ZJSVariant &value)
{
    return toJsonAt(value, 0);
}

ZJSVariant fromPage(const QJsonValue &json, qint32 browserId)
{
    return fromPageAt(json, browserId, 0);
}

std::vector<ZJSVariant> argumentsFromPage(const QJsonArray &arguments, qint32 browserId)
{
    std::vector<ZJSVariant> values;
    values.reserve(arguments.size());
    for (const QJsonValue &argument : arguments)
        values.push_back(fromPage(argument, browserId));
    return values;
}

QVariantMap convertJSVariantToQVariantMap(const ZJSVariant &value)
{
    const QJsonValue json = toJson(value);
    return json.isObject() ? json.toObject().toVariantMap() : QVariantMap();
}

ZJSVariant convertQVariantToJSVariant(const QVariant &value)
{
    return jsonValue(QJsonValue::fromVariant(value));
}

QJsonObject answerOf(bool succeeded, const ZJSVariant &result, const ZJSVariant &error)
{
    QJsonObject answer{{"code", succeeded ? 0 : 1}};
    const QJsonValue resultJson = toJson(result);
    const QJsonObject fields = resultJson.toObject();
    if (fields.contains("status")) {
        answer.insert("status", fields.value("status"));
        answer.insert("message", fields.value("message"));
        answer.insert("value", fields.value("value"));
    } else {
        answer.insert("status", succeeded ? StatusTrue : StatusFalse);
        answer.insert("message", QString());
        answer.insert("value", resultJson);
    }
    answer.insert("error", toJson(error));
    return answer;
}

QJsonObject failedAnswer(const QString &error)
{
    return {
        {"code", 1}, {"status", StatusFalse}, {"message", QString()}, {"value", QJsonValue::Null}, {"error", error}};
}

QJsonObject refusedAnswer()
{
    return {{"code", 1},
            {"status", StatusRefused},
            {"message", QString()},
            {"value", QJsonValue::Null},
            {"error", RefusedText}};
}

} // namespace ZJSApiUtil
