#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QVariant>

// Conversions between JSON text and Qt's types. Text is written compactly; bad input gives an empty result.
namespace JsonHelper {

QJsonObject convertByteArrayToQJson(const QByteArray &json);
QJsonArray convertByteArrayToQJsonArray(const QByteArray &json);
QJsonObject convertStringToQJson(const QString &json);
QVariantMap stringValueToVariantMap(const QString &json);
// Tells bad input, which gives an undefined value, from an empty object or array.
QJsonValue parseJsonString(const QString &json);

QString convertQJsonToString(const QJsonObject &object);
// The variant holds a map or a list.
QString convertVariantToString(const QVariant &value);

} // namespace JsonHelper
