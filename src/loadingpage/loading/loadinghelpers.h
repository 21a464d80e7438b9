#pragma once

#include <QJsonObject>
#include <QString>

/// "writer", "calq", "ppt" or "pdf", as statistics and messages tag a file; empty for any other.
QString appNameOfFile(const QString &path);

/// Logs, under \a context, why a text holds no object.
QJsonObject parseJsonObject(const QString &text, const QString &context);

inline bool jsonHasDouble(const QJsonObject &object, const QString &key)
{
    return object.value(key).isDouble();
}

inline bool jsonHasObject(const QJsonObject &object, const QString &key)
{
    return object.value(key).isObject();
}

inline bool jsonHasString(const QJsonObject &object, const QString &key)
{
    return object.value(key).isString();
}
