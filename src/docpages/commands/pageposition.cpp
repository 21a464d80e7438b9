#include "pageposition.h"

#include "dozovov/core/jsonhelper.h"

#include <QJsonObject>
#include <QUrl>

namespace {

using TextMap = QMap<QString, QString>;

/// The web counts rows and columns from 1, a document process from 0.
void addCellRange(const QJsonObject &cell, TextMap &arguments)
{
    if (!cell.contains("rowFrom") || !cell.contains("colFrom"))
        return;
    const bool hasEnd = cell.contains("rowTo") && cell.contains("colTo");
    for (const auto &[fromKey, toKey] : {std::pair("rowFrom", "rowTo"), std::pair("colFrom", "colTo")}) {
        const qint64 from = cell.value(fromKey).toInt();
        const qint64 to = cell.value(toKey).toInt();
        if (from > 0)
            arguments.insert(fromKey, QString::number(from - 1));
        if (hasEnd && to >= from)
            arguments.insert(toKey, QString::number(to - 1));
    }
}

void addSelection(const QJsonObject &cursor, TextMap &arguments)
{
    for (const auto &[key, argument] : {std::pair("startGcp", "startSelectGcp"), std::pair("endGcp", "endSelectGcp")}) {
        const int position = cursor.value(key).toInt();
        if (cursor.contains(key) && position >= 0)
            arguments.insert(argument, QString::number(position));
    }
}

} // namespace

TextMap decodePagePosition(const QString &encoded)
{
    const QByteArray json = QByteArray::fromBase64(QUrl::fromPercentEncoding(encoded.toUtf8()).toUtf8());
    const QJsonObject position = JsonHelper::convertByteArrayToQJson(json);
    const int pageIndex = position.value("pageIndex").toInt();
    if (!position.contains("pageIndex") || pageIndex < 0)
        return {};

    TextMap arguments{{"currentPageIndex", QString::number(pageIndex)}};
    addCellRange(position.value("cell").toObject(), arguments);
    addSelection(position.value("cursor").toObject(), arguments);
    return arguments;
}
