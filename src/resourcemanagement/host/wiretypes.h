#pragma once

#include <QMap>
#include <QStringList>

#include <map>
#include <string>
#include <type_traits>
#include <vector>

/// Conversions between Qt's types and those of the generated services, whose texts are UTF-8.
namespace wire {

using List = std::vector<std::string>;
using Map = std::map<std::string, std::string>;

std::string encode(const QString &text);
std::string encode(const QByteArray &bytes);
List encode(const QStringList &list);
Map encode(const QMap<QString, QString> &map);

/// These end each text at its first NUL byte.
QString decode(const std::string &bytes);
QStringList decode(const List &list);
QMap<QString, QString> decode(const Map &map);

/// Keeps NUL bytes and what follows them.
QString decodeWhole(const std::string &bytes);

template <typename Number, typename = std::enable_if_t<std::is_arithmetic_v<Number>>>
Number encode(Number number)
{
    return number;
}

template <typename Number, typename = std::enable_if_t<std::is_arithmetic_v<Number>>>
Number decode(Number number)
{
    return number;
}

} // namespace wire
