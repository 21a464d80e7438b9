/*
 * Finds the application-data folder of a packaged installation through functions resolved by name
 * from an optional library. The path is kept in memory, then sought in the registry, and the
 * library is asked only when both are empty or on a refresh.
 */
#include "zrtliteuwp.h"

#include "os/programs.h"
#include "util/system/zrtliteregistry.h"

namespace zrtlite::uwp {

ImportLibrary::ImportLibrary()
    : m_library(os::libraryPath("uwpimp"))
{
}

ImportLibrary &ImportLibrary::instance()
{
    static ImportLibrary library;
    return library;
}

QFunctionPointer ImportLibrary::resolve(const QByteArray &name)
{
    // A missing entry point is stored as null and not looked up again, but after a failed load
    // nothing is stored, so the next call tries again.
    if (!m_entryPoints.contains(name) && m_library.load())
        m_entryPoints.insert(name, m_library.resolve(name));
    return m_entryPoints.value(name);
}

QString appDataPath(bool refresh)
{
    static QString path;
    const QString key = os::Registry::productKey("6.0/Common/uwp");
    const QString valueName = QStringLiteral("Appdata");
    if (path.isEmpty())
        path = readUserOrMachineString(key, valueName);
    if (!path.isEmpty() && !refresh)
        return path;

    using Query = const char16_t *(*)(int);
    if (const auto query = reinterpret_cast<Query>(ImportLibrary::instance().resolve("appDataPath")))
        path = QString::fromUtf16(query(0));
    // Without the library, a refresh records the path already known.
    if (refresh)
        writeRegistryString(os::Hive::User, key, valueName, path);
    return path;
}

} // namespace zrtlite::uwp
