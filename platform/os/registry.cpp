/*
 * Reads and changes settings kept as trees of keys, one tree for each hive, where a key holds
 * values and further keys. Each call turns the root, the open groups and the given name into one
 * path. Reads look that path up in the hive's current tree and, for the user's hive with fallback,
 * in the machine's tree as well; changes go as functions to HiveFile::modify() and touch the
 * object's own hive alone. The open groups are the only state that changes in an object, so
 * beginGroup() and endGroup() decide what later names mean.
 */
#include "registry.h"

#include "hivefile_p.h"

#include <optional>
#include <set>
#include <vector>

namespace os {
namespace {

using NameSet = std::set<QString, RegistryKey::LessWithoutCase>;

// Maps each root name, long or short, to a hive and the key inside it where that root begins. Two
// roots may share a hive: HKCR lies below HKCU here.
constexpr struct
{
    const char *name;
    const char *shortName;
    Hive hive;
    const char *key;
} Roots[] = {
    {"HKEY_CURRENT_USER", "HKCU", Hive::User, ""},
    {"HKEY_LOCAL_MACHINE", "HKLM", Hive::Machine, ""},
    {"HKEY_CLASSES_ROOT", "HKCR", Hive::User, "Software/Classes"},
    {"HKEY_USERS", "HKU", Hive::Machine, "Users"},
    {"HKEY_CURRENT_CONFIG", "HKCC", Hive::Machine, "System/CurrentConfig"},
};

// The hives that a read at this store consults, the one that takes precedence first.
std::vector<Hive> hivesOf(Hive hive, Registry::Fallback fallback)
{
    if (hive == Hive::User && fallback == Registry::Fallback::ToMachine)
        return {Hive::User, Hive::Machine};
    return {hive};
}

// The keys at this path that exist, the one that takes precedence first.
std::vector<RegistryKey::Pointer> keysAt(Hive hive, Registry::Fallback fallback, const QStringList &path)
{
    std::vector<RegistryKey::Pointer> keys;
    for (const Hive source : hivesOf(hive, fallback)) {
        // A hive without the key is left out, so an empty result means that none of them has it.
        if (RegistryKey::Pointer key = RegistryKey::find(HiveFile::of(source).read(), path))
            keys.push_back(std::move(key));
    }
    return keys;
}

// The value of the first hive that holds it. A hive after that one is not read: most settings are the user's, and
// reading the machine's hive looks at its file too.
std::optional<QVariant> firstValue(Hive hive, Registry::Fallback fallback, const QStringList &path, const QString &name)
{
    for (const Hive source : hivesOf(hive, fallback)) {
        const RegistryKey::Pointer key = RegistryKey::find(HiveFile::of(source).read(), path);
        if (!key)
            continue;
        // A key that exists but lacks the name does not end the search: the next hive may still
        // hold the value.
        if (const auto value = key->values.find(name); value != key->values.end())
            return value->second;
    }
    return std::nullopt;
}

// Adds the names of all values at and below the key, as paths relative to where the walk began:
// value "c" in subkey "b" of subkey "a" becomes "a/b/c". Keys without values leave no trace.
void collectValueNames(const RegistryKey &key, const QString &prefix, NameSet &names)
{
    for (const auto &value : key.values)
        names.insert(prefix + value.first);
    for (const auto &[name, subKey] : key.subKeys)
        collectValueNames(*subKey, prefix + name + u'/', names);
}

} // namespace

Registry::Registry(Hive hive, const QString &key, Fallback fallback)
    : m_hive(hive)
    , m_fallback(fallback)
    , m_root(key)
{
}

Registry::~Registry() = default;

// The root name matches in any case, since it is raised to upper case first. "hkcr/x/y" gives the
// user's hive with the key "Software/Classes/x/y"; an empty path or an unknown root gives nothing.
std::optional<Registry> Registry::fromPath(const QString &path)
{
    QStringList parts = RegistryKey::split(path);
    const QString rootName = parts.isEmpty() ? QString() : parts.takeFirst().toUpper();
    for (const auto &root : Roots) {
        if (rootName == root.name || rootName == root.shortName)
            return Registry(root.hive, QString(root.key) + u'/' + parts.join(u'/'));
    }
    return std::nullopt;
}

QString Registry::productKey(const QString &subKey)
{
    const QString root = QStringLiteral("Software/Tolvane/Rizoze");
    return subKey.isEmpty() ? root : root + u'/' + subKey;
}

QString Registry::key() const
{
    return pathOf({}).join(u'/');
}

void Registry::beginGroup(const QString &name)
{
    // One entry for each call, even for a name such as "a/b", so that a single endGroup() takes
    // all of it back.
    m_groups.append(name);
}

void Registry::endGroup()
{
    // An endGroup() too many does nothing.
    if (!m_groups.isEmpty())
        m_groups.removeLast();
}

QString Registry::group() const
{
    return RegistryKey::split(m_groups.join(u'/')).join(u'/');
}

QVariant Registry::value(const QString &name, const QVariant &defaultValue) const
{
    // The path ends in the value's own name at first; takeValueName() splits it off, which leaves
    // the key that holds the value.
    QStringList path = pathOf(name);
    const QString valueName = RegistryKey::takeValueName(path, name);
    // The default serves only when no consulted hive holds the name; a stored value that is null
    // is returned as it is.
    return firstValue(m_hive, m_fallback, path, valueName).value_or(defaultValue);
}

bool Registry::contains(const QString &name) const
{
    QStringList path = pathOf(name);
    const QString valueName = RegistryKey::takeValueName(path, name);
    return firstValue(m_hive, m_fallback, path, valueName).has_value();
}

// Looks for a key, where contains() looks for a value: a name can pass one test and fail the
// other.
bool Registry::hasGroup(const QString &name) const
{
    return !keysAt(m_hive, m_fallback, pathOf(name)).empty();
}

QStringList Registry::childKeys() const
{
    // Merges the hives without regard to case. The set keeps the spelling inserted first, so where
    // both hives have a name, the user's spelling stays.
    NameSet names;
    for (const auto &key : keysAt(m_hive, m_fallback, pathOf({}))) {
        for (const auto &value : key->values)
            names.insert(value.first);
    }
    return QStringList(names.begin(), names.end());
}

QStringList Registry::childGroups() const
{
    NameSet names;
    for (const auto &key : keysAt(m_hive, m_fallback, pathOf({}))) {
        for (const auto &subKey : key->subKeys)
            names.insert(subKey.first);
    }
    return QStringList(names.begin(), names.end());
}

QStringList Registry::allKeys() const
{
    NameSet names;
    for (const auto &key : keysAt(m_hive, m_fallback, pathOf({})))
        collectValueNames(*key, {}, names);
    return QStringList(names.begin(), names.end());
}

bool Registry::setValue(const QString &name, const QVariant &value)
{
    return setValues({{name, value}});
}

// The changes below are kept until they are stored, so they hold copies of what they use.
bool Registry::setValues(const QVariantMap &values)
{
    struct Entry
    {
        QStringList path;
        QString name;
        QVariant value;
    };
    // The paths are worked out now, with the groups open at this moment; the function below may
    // run again after they have changed, or after this object has gone.
    std::vector<Entry> entries;
    for (auto entry = values.begin(); entry != values.end(); ++entry) {
        QStringList path = pathOf(entry.key());
        QString name = RegistryKey::takeValueName(path, entry.key());
        entries.push_back({std::move(path), std::move(name), entry.value()});
    }
    // All entries go into one change instead of one for each value.
    return HiveFile::of(m_hive).modify([entries](RegistryKey &root) {
        for (const Entry &entry : entries)
            root.edit(entry.path).values[entry.name] = entry.value;
    });
}

// Removes both the value and the subkey of that name, with everything below the subkey. Only this
// object's hive changes, so with fallback a later read may bring up the machine's value of the
// same name.
bool Registry::remove(const QString &name)
{
    QStringList path = pathOf(name);
    const QString leaf = RegistryKey::takeValueName(path, name);
    return HiveFile::of(m_hive).modify([path, leaf](RegistryKey &root) {
        // edit() makes the keys that are missing on its path, so without this check removing an
        // absent name would create its parents. find() wants a shared pointer, hence the copy of
        // the root.
        if (!RegistryKey::find(std::make_shared<RegistryKey>(root), path))
            return;
        RegistryKey &key = root.edit(path);
        if (leaf.isEmpty()) {
            // With no name left to remove, the key itself is emptied of values and subkeys but
            // stays in its parent.
            key = {};
        } else {
            key.values.erase(leaf);
            key.subKeys.erase(leaf);
        }
    });
}

bool Registry::createGroup(const QString &name)
{
    // edit() alone is enough, as it creates the path; an existing key keeps its content.
    return HiveFile::of(m_hive).modify([path = pathOf(name)](RegistryKey &root) { root.edit(path); });
}

void Registry::sync()
{
    HiveFile::of(m_hive).flushToDisk();
}

void Registry::storeKeptChanges()
{
    HiveFile::of(Hive::User).storeAtExit();
    HiveFile::of(Hive::Machine).storeAtExit();
}

void Registry::storeInBackground(bool background)
{
    HiveFile::storeInBackground(background);
}

void Registry::storeHandedOverChanges()
{
    HiveFile::storeHandedOverNow();
}

bool Registry::awaitHandedOverChanges(int waitMs)
{
    return HiveFile::awaitHandedOver(waitMs);
}

QString Registry::hiveFile(Hive hive)
{
    return HiveFile::of(hive).path();
}

void Registry::relocateMachineHive(const QString &file)
{
    HiveFile::of(Hive::Machine).relocate(file);
}

// Joining leaves empty parts where the root, the groups or the name is empty, and split() must
// drop them. Root "A", groups "b" and "c/d" and name "e" give A, b, c, d, e.
QStringList Registry::pathOf(const QString &name) const
{
    return RegistryKey::split(m_root + u'/' + m_groups.join(u'/') + u'/' + name);
}

} // namespace os
