/*
 * Answers on/off questions from two sources: registry values, and functions looked up by name in
 * an optional library. Registry answers are cached by scope, key and name, while the library is
 * loaded at most once. Where a source is silent, the caller's default or "supported" stands.
 */
#include "zrtliteswitches.h"

#include "os/programs.h"
#include "util/system/zrtliteregistry.h"

#include <QHash>
#include <QLibrary>

#include <mutex>

namespace zrtlite {

bool parseSwitchText(const QString &text)
{
    return text == QLatin1String("1") || text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

QString product::registryKeyPath(const ZRTRegInfo &info)
{
    // The recursion ends after one step, since the record passed on has both names. Only the scope
    // is taken over; the caller's subkeys are dropped.
    if (info.company.isEmpty() || info.product.isEmpty())
        return registryKeyPath({info.scope, "Tolvane", "ardocloud", {"usercenter", "funcRegSw"}});
    return (QStringList{"SOFTWARE", info.company, info.product} + info.subKeys).join(u'\\');
}

bool product::getFuncSwitchState(const QString &valueName, bool defaultValue, const ZRTRegInfo &info)
{
    static std::mutex mutex;
    static QHash<QString, QHash<QString, bool>> cache;

    const QString keyPath = registryKeyPath(info);
    const std::lock_guard guard(mutex);
    // The scope is part of the cache key because both hives use the same key path. The lock also
    // covers the registry read, so threads that ask at once get one answer.
    QHash<QString, bool> &switches = cache[QStringLiteral("/%1/%2").arg(info.scope).arg(keyPath)];
    if (!switches.contains(valueName)) {
        const os::Hive root = info.scope == ZRTRegInfo::UserScope ? os::Hive::User : os::Hive::Machine;
        const QString text = readRegistryString(root, keyPath, valueName).value_or(QString());
        // The default serves only a missing or empty text: "0" or "yes" gives false even when the
        // default is true.
        switches.insert(valueName, text.isEmpty() ? defaultValue : parseSwitchText(text));
    }
    return switches.value(valueName);
}

QFunctionPointer configcenter::entry(const char *name)
{
    static QLibrary library(os::libraryPath("zbaseconfigcenter"));
    static const bool loaded = library.load();
    return loaded ? library.resolve(name) : nullptr;
}

QFunctionPointer configcenter::supportEntry(const char *primaryName, const char *fallbackName)
{
    const QFunctionPointer primary = entry(primaryName);
    return primary || !fallbackName ? primary : entry(fallbackName);
}

bool configcenter::support(const char *capability)
{
    static const auto query = reinterpret_cast<bool (*)(const char *)>(supportEntry("configSupport", "support"));
    return !query || query(capability);
}

} // namespace zrtlite
