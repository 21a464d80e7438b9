#include "registrykey_p.h"

#include "storedvariant_p.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <vector>

namespace os {
namespace {

// The member and text of the object that holds a value which plain JSON cannot hold; none for one that it can.
std::optional<std::pair<const char *, QString>> typedForm(const QVariant &value)
{
    switch (value.userType()) {
    case QMetaType::QString:
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::QStringList:
        return std::nullopt;
    case QMetaType::UInt:
        return std::pair("uint", value.toString());
    case QMetaType::Long:
    case QMetaType::LongLong:
        return std::pair("int64", value.toString());
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return std::pair("uint64", value.toString());
    case QMetaType::Double:
        return std::pair("double", value.toString());
    case QMetaType::QByteArray:
        return std::pair("bytes", QString(value.toByteArray().toBase64()));
    default:
        return std::pair("variant", QString(writeStoredVariant(value).toBase64()));
    }
}

QJsonValue encode(const QVariant &value)
{
    if (const auto typed = typedForm(value))
        return QJsonObject{{typed->first, typed->second}};
    return QJsonValue::fromVariant(value);
}

// Whether two values are stored alike. QVariant compares across types, and would take the text "1" for the number 1;
// within these types equal values are stored alike and the stored forms need not be made.
bool isStoredAlike(const QVariant &a, const QVariant &b)
{
    switch (a.userType() == b.userType() ? a.userType() : QMetaType::UnknownType) {
    case QMetaType::QString:
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::QStringList:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::QByteArray:
        return a == b;
    default:
        return encode(a) == encode(b);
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

// The hive is written as QJsonDocument writes it, indented, without building the document first: a start writes the
// hive several times, and building the document cost three times as much as writing the text. A name that is not plain
// ASCII leaves the whole text to the document, whose order of such names is its own; a text that needs escapes is
// escaped by it.
constexpr int IndentWidth = 4;
// Larger than a start's hive, so that writing it grows the text once at most.
constexpr int ReservedSize = 16 * 1024;

bool isPlain(const QString &text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        const ushort code = c.unicode();
        return code >= 0x20 && code < 0x7f && code != u'"' && code != u'\\';
    });
}

void indent(QByteArray &out, int depth)
{
    static constexpr char Spaces[] = "            ";
    out.append(Spaces, IndentWidth * depth);
}

void appendString(QByteArray &out, const QString &text)
{
    if (!isPlain(text)) {
        const QByteArray quoted = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
        out += quoted.mid(1, quoted.size() - 2);
        return;
    }
    const int start = out.size();
    out.resize(start + text.size() + 2);
    char *cursor = out.data() + start;
    *cursor++ = '"';
    for (const QChar c : text)
        *cursor++ = char(c.unicode());
    *cursor = '"';
}

void appendValue(QByteArray &out, const QVariant &value, int depth)
{
    switch (value.userType()) {
    case QMetaType::QString:
        appendString(out, value.toString());
        return;
    case QMetaType::Bool:
        out += value.toBool() ? "true" : "false";
        return;
    case QMetaType::Int:
        out += QByteArray::number(value.toInt());
        return;
    case QMetaType::QStringList: {
        const QStringList texts = value.toStringList();
        out += "[\n";
        for (int index = 0; index < texts.size(); ++index) {
            indent(out, depth + 1);
            appendString(out, texts[index]);
            out += index + 1 < texts.size() ? ",\n" : "\n";
        }
        indent(out, depth);
        out += ']';
        return;
    }
    default:
        break;
    }
    const auto [member, text] = *typedForm(value);
    out += "{\n";
    indent(out, depth + 1);
    out += '"';
    out += member;
    out += "\": ";
    appendString(out, text);
    out += '\n';
    indent(out, depth);
    out += '}';
}

using KeyList = std::vector<std::pair<QString, const RegistryKey *>>;

// The keys that the hive's object holds, as collect() takes them; false when a name is not plain.
bool listKeys(const RegistryKey &key, const QString &path, KeyList &keys)
{
    for (const auto &value : key.values) {
        if (!isPlain(value.first))
            return false;
    }
    if (!key.values.empty() || (key.subKeys.empty() && !path.isEmpty()))
        keys.emplace_back(path, &key);
    for (const auto &[name, subKey] : key.subKeys) {
        if (!isPlain(name) || !listKeys(*subKey, path.isEmpty() ? name : path + u'/' + name, keys))
            return false;
    }
    return true;
}

std::optional<QByteArray> plainJson(const RegistryKey &root)
{
    KeyList keys;
    if (!listKeys(root, {}, keys))
        return std::nullopt;
    std::sort(keys.begin(), keys.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QByteArray out;
    out.reserve(ReservedSize);
    out += "{\n";
    for (std::size_t index = 0; index < keys.size(); ++index) {
        indent(out, 1);
        appendString(out, keys[index].first);
        out += ": {\n";
        std::vector<const std::pair<const QString, QVariant> *> values;
        for (const auto &value : keys[index].second->values)
            values.push_back(&value);
        std::sort(values.begin(), values.end(), [](const auto *a, const auto *b) { return a->first < b->first; });
        for (std::size_t number = 0; number < values.size(); ++number) {
            indent(out, 2);
            appendString(out, values[number]->first);
            out += ": ";
            appendValue(out, values[number]->second, 2);
            out += number + 1 < values.size() ? ",\n" : "\n";
        }
        indent(out, 1);
        out += index + 1 < keys.size() ? "},\n" : "}\n";
    }
    out += "}\n";
    return out;
}

} // namespace

int RegistryKey::compareWithoutCase(QStringView a, QStringView b)
{
    // ASCII folds without the toolkit's tables. Up to the first other character both texts are ASCII, so the rest
    // begins with no half of a surrogate pair and the toolkit compares it as it would have compared the whole.
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype index = 0; index < common; ++index) {
        const char16_t x = a[index].unicode();
        const char16_t y = b[index].unicode();
        if (x >= 0x80 || y >= 0x80)
            return a.mid(index).compare(b.mid(index), Qt::CaseInsensitive);
        const auto fold = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c; };
        if (fold(x) != fold(y))
            return fold(x) < fold(y) ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

QStringList RegistryKey::split(const QString &path)
{
    return QString(path).replace(u'\\', u'/').split(u'/', Qt::SkipEmptyParts);
}

QString RegistryKey::takeValueName(QStringList &path, const QString &name)
{
    const auto isSeparator = [](QChar c) { return c == u'/' || c == u'\\'; };
    if (std::all_of(name.begin(), name.end(), isSeparator) || isSeparator(name.back()))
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
    const auto sameValue = [](const auto &x, const auto &y) {
        return x.first == y.first && isStoredAlike(x.second, y.second);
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
    if (std::optional<QByteArray> json = plainJson(*this))
        return *std::move(json);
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
    // The tree is this reader's own until it returns, so its keys are filled in place: edit() copies the keys on the
    // path for every value, which made reading a key quadratic in the number of its values.
    const auto keyAt = [&root](const QStringList &path) -> RegistryKey & {
        RegistryKey *key = &root;
        for (const QString &name : path) {
            Pointer &slot = key->subKeys[name];
            if (!slot)
                slot = std::make_shared<RegistryKey>();
            key = const_cast<RegistryKey *>(slot.get());
        }
        return *key;
    };
    const auto hasSeparator = [](const QString &name) { return name.contains(u'/') || name.contains(u'\\'); };
    const QJsonObject hive = document.object();
    for (auto entry = hive.begin(); entry != hive.end(); ++entry) {
        if (!entry->isObject())
            return std::nullopt;
        const QStringList keyPath = split(entry.key());
        RegistryKey &key = keyAt(keyPath);
        const QJsonObject values = entry->toObject();
        for (auto value = values.begin(); value != values.end(); ++value) {
            if (!hasSeparator(value.key())) {
                key.values[value.key()] = decode(value.value());
                continue;
            }
            // A name that holds a separator addresses a sub-key here too, or no view could read the value.
            QStringList path = keyPath + split(value.key());
            const QString name = takeValueName(path, value.key());
            keyAt(path).values[name] = decode(value.value());
        }
    }
    return root;
}

} // namespace os
