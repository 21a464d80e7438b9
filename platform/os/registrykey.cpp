#include "registrykey_p.h"

#include "storedvariant_p.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace os {
namespace {

QJsonValue encode(const QVariant &value)
{
    switch (value.userType()) {
    case QMetaType::QString:
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::QStringList:
        return QJsonValue::fromVariant(value);
    case QMetaType::UInt:
        return QJsonObject{{"uint", value.toString()}};
    case QMetaType::Long:
    case QMetaType::LongLong:
        return QJsonObject{{"int64", value.toString()}};
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return QJsonObject{{"uint64", value.toString()}};
    case QMetaType::Double:
        return QJsonObject{{"double", value.toString()}};
    case QMetaType::QByteArray:
        return QJsonObject{{"bytes", QString(value.toByteArray().toBase64())}};
    default:
        return QJsonObject{{"variant", QString(writeStoredVariant(value).toBase64())}};
    }
}

QVariant decodeTyped(const QString &type, const QString &text)
{
    if (type == "uint")
        return text.toUInt();
    if (type == "int64")
        return text.toLongLong();
    if (type == "uint64")
        return text.toULongLong();
    if (type == "double")
        return text.toDouble();
    const QByteArray bytes = QByteArray::fromBase64(text.toLatin1());
    if (type == "bytes")
        return bytes;
    return type == "variant" ? readStoredVariant(bytes) : QVariant();
}

QVariant decode(const QJsonValue &json)
{
    if (json.isDouble())
        return json.toInt() == json.toDouble() ? QVariant(json.toInt()) : json.toVariant();
    if (json.isArray())
        return json.toVariant().toStringList();
    const QJsonObject typed = json.toObject();
    return typed.isEmpty() ? json.toVariant() : decodeTyped(typed.begin().key(), typed.begin().value().toString());
}

void collect(const RegistryKey &key, const QString &path, QJsonObject &hive)
{
    QJsonObject values;
    for (const auto &[name, value] : key.values)
        values.insert(name, encode(value));
    if (!values.isEmpty() || (key.subKeys.empty() && !path.isEmpty()))
        hive.insert(path, values);
    for (const auto &[name, subKey] : key.subKeys)
        collect(*subKey, path.isEmpty() ? name : path + u'/' + name, hive);
}

} // namespace

QStringList RegistryKey::split(const QString &path)
{
    return QString(path).replace(u'\\', u'/').split(u'/', Qt::SkipEmptyParts);
}

QString RegistryKey::takeValueName(QStringList &path, const QString &name)
{
    if (split(name).isEmpty() || name.endsWith(u'/') || name.endsWith(u'\\'))
        return {};
    return path.takeLast();
}

RegistryKey::Pointer RegistryKey::find(Pointer key, const QStringList &path)
{
    for (const QString &name : path) {
        const auto subKey = key->subKeys.find(name);
        if (subKey == key->subKeys.end())
            return nullptr;
        key = Pointer(subKey->second);
    }
    return key;
}

bool RegistryKey::isEqual(const Pointer &a, const Pointer &b)
{
    if (a == b || !a || !b)
        return a == b;
    // QVariant compares across types, and would take the text "1" for the number 1.
    const auto sameValue = [](const auto &x, const auto &y) {
        return x.first == y.first && encode(x.second) == encode(y.second);
    };
    const auto sameKey = [](const auto &x, const auto &y) { return x.first == y.first && isEqual(x.second, y.second); };
    return std::equal(a->values.begin(), a->values.end(), b->values.begin(), b->values.end(), sameValue)
           && std::equal(a->subKeys.begin(), a->subKeys.end(), b->subKeys.begin(), b->subKeys.end(), sameKey);
}

RegistryKey &RegistryKey::edit(const QStringList &path)
{
    RegistryKey *key = this;
    for (const QString &name : path) {
        Pointer &slot = key->subKeys[name];
        const auto copy = slot ? std::make_shared<RegistryKey>(*slot) : std::make_shared<RegistryKey>();
        slot = copy;
        key = copy.get();
    }
    return *key;
}

QByteArray RegistryKey::toJson() const
{
    QJsonObject hive;
    collect(*this, {}, hive);
    return QJsonDocument(hive).toJson();
}

std::optional<RegistryKey> RegistryKey::fromJson(const QByteArray &json)
{
    const QJsonDocument document = QJsonDocument::fromJson(json);
    if (!document.isObject())
        return std::nullopt;
    RegistryKey root;
    const QJsonObject hive = document.object();
    for (auto entry = hive.begin(); entry != hive.end(); ++entry) {
        if (!entry->isObject())
            return std::nullopt;
        root.edit(split(entry.key()));
        const QJsonObject values = entry->toObject();
        // A name that holds a separator addresses a sub-key here too, or no view could read the value.
        for (auto value = values.begin(); value != values.end(); ++value) {
            QStringList path = split(entry.key()) + split(value.key());
            const QString name = takeValueName(path, value.key());
            root.edit(path).values[name] = decode(value.value());
        }
    }
    return root;
}

} // namespace os
