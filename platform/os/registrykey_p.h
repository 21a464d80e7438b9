#pragma once

#include <QStringList>
#include <QVariant>

#include <map>
#include <memory>
#include <optional>

namespace os {

// One key of a hive in memory. A tree that has been handed out never changes: a writer copies the keys on its path and
// shares the rest.
struct RegistryKey
{
    // QString::compare() without case, which names are looked up and listed by; quicker over plain ASCII.
    static int compareWithoutCase(QStringView a, QStringView b);
    struct LessWithoutCase
    {
        bool operator()(const QString &a, const QString &b) const { return compareWithoutCase(a, b) < 0; }
    };
    using Pointer = std::shared_ptr<const RegistryKey>;

    std::map<QString, QVariant, LessWithoutCase> values;
    std::map<QString, Pointer, LessWithoutCase> subKeys;

    static QStringList split(const QString &path);
    // Takes the value's own name off the end of the path that ends with split(name). A name that ends in a separator
    // is that of the sub-key's default value, as Registry::allKeys() lists it.
    static QString takeValueName(QStringList &path, const QString &name);
    static Pointer find(Pointer key, const QStringList &path);
    static bool isEqual(const Pointer &a, const Pointer &b);

    // A private copy of the key at this path, created if need be.
    RegistryKey &edit(const QStringList &path);

    // A hive is stored as a JSON object that maps the path of each key to its values. Texts, flags, 32-bit numbers and
    // lists of texts are plain JSON; any other value is an object whose one member names the type.
    QByteArray toJson() const;
    static std::optional<RegistryKey> fromJson(const QByteArray &json);
};

} // namespace os
