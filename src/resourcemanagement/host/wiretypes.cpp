#include "wiretypes.h"

namespace wire {

std::string encode(const QString &text)
{
    return text.toStdString();
}

std::string encode(const QByteArray &bytes)
{
    return bytes.toStdString();
}

List encode(const QStringList &list)
{
    List encoded;
    encoded.reserve(list.size());
    for (const QString &text : list)
        encoded.push_back(encode(text));
    return encoded;
}

Map encode(const QMap<QString, QString> &map)
{
    Map encoded;
    for (auto it = map.begin(); it != map.end(); ++it)
        encoded[encode(it.key())] = encode(it.value());
    return encoded;
}

QString decode(const std::string &bytes)
{
    return QString::fromUtf8(bytes.c_str());
}

QStringList decode(const List &list)
{
    QStringList decoded;
    decoded.reserve(int(list.size()));
    for (const std::string &bytes : list)
        decoded.append(decode(bytes));
    return decoded;
}

QMap<QString, QString> decode(const Map &map)
{
    QMap<QString, QString> decoded;
    for (const auto &[key, value] : map)
        decoded.insert(decode(key), decode(value));
    return decoded;
}

QString decodeWhole(const std::string &bytes)
{
    return QString::fromStdString(bytes);
}

} // namespace wire
