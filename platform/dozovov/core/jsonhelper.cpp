/*
 * Parses and writes JSON through QJsonDocument in UTF-8. Except in parseJsonString, a top-level
 * value of the wrong kind, such as "[1]" where an object is wanted, reads as empty, just as a
 * parse error does.
 */
#include "jsonhelper.h"

#include <QJsonDocument>

namespace JsonHelper {

QJsonObject convertByteArrayToQJson(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).object();
}

QJsonArray convertByteArrayToQJsonArray(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).array();
}

QJsonObject convertStringToQJson(const QString &json)
{
    return convertByteArrayToQJson(json.toUtf8());
}

QVariantMap stringValueToVariantMap(const QString &json)
{
    return convertStringToQJson(json).toVariantMap();
}

QJsonValue parseJsonString(const QString &json)
{
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8());
    // Only a failed parse leaves the document null: "{}" passes and gives an empty object, "{"
    // gives Undefined.
    if (document.isNull())
        return QJsonValue::Undefined;
    return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
}

QString convertQJsonToString(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QString convertVariantToString(const QVariant &value)
{
    // A plain number makes a null document, whose text is empty.
    return QString::fromUtf8(QJsonDocument::fromVariant(value).toJson(QJsonDocument::Compact));
}

} // namespace JsonHelper
