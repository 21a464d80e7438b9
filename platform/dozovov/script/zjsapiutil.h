#pragma once

#include "zsharedvariant.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QVariantMap>

#include <vector>

/// Conversions between a page's JSON and the script core's values, and the answers of script-core methods.
namespace ZJSApiUtil {

/// The key under which the page's shim sends a function handle: {"$drovFn": 7}.
constexpr char FunctionHandleKey[] = "$drovFn";
/// The status values of an answer.
constexpr int StatusTrue = -1;
constexpr int StatusFalse = 0;
/// The status of an answer to a call that is refused for its origin.
constexpr int StatusRefused = 1;

/// The result value of a method: {status, message, value}.
void setRetVal(ZJSVariant &result, int status, const QString &message, const ZJSVariant &value = {});
void setRetVal(ZJSVariant &result, int status, const QString &message, const QString &value);

/// A string value.
ZJSVariant stringValue(const QString &text);
/// An object or array value.
ZJSVariant jsonValue(const QJsonValue &json);

QJsonValue toJson(const ZJSVariant &value);
/// A page's JSON value; function handles become functions of that page.
ZJSVariant fromPage(const QJsonValue &json, qint32 browserId);
std::vector<ZJSVariant> argumentsFromPage(const QJsonArray &arguments, qint32 browserId);

/// An object argument as a map; anything else gives an empty map.
QVariantMap convertJSVariantToQVariantMap(const ZJSVariant &value);
ZJSVariant convertQVariantToJSVariant(const QVariant &value);

/// What the page gets for a method's outcome: {code, status, message, value, error}.
QJsonObject answerOf(bool succeeded, const ZJSVariant &result, const ZJSVariant &error);
QJsonObject failedAnswer(const QString &error);
QJsonObject refusedAnswer();

} // namespace ZJSApiUtil
