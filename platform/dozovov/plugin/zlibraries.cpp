#include "zlibraries.h"

#include "dozovov/core/zxloggerlite.h"
#include "os/programs.h"

#include <QDir>

ZLibraries *ZLibraries::getInstance()
{
    // Never destroyed: the modules' own static destructors may still ask.
    static auto *libraries = new ZLibraries;
    return libraries;
}

bool ZLibraries::load(const QString &name, const QString &folder)
{
    return loadPluginByDllName(name, folder.isEmpty() ? name : QFileInfo(name).fileName(), folder);
}

bool ZLibraries::loadPluginByDllName(const QString &name, const QString &library, const QString &folder)
{
    if (item(name))
        return true;

    // No lock is held meanwhile, because a module may load others while it initialises.
    auto loaded = std::make_unique<zrt::zsafe::ZLibrary>(
        folder.isEmpty() ? library : QDir(folder).filePath(os::libraryFileName(library)));
    if (!loaded->loadPlugin()) {
        ZxLoggerLite::writeWarning("ZLibraries", QStringLiteral("cannot load %1: %2").arg(name, loaded->errorString()));
        return false;
    }

    const QMutexLocker locker(&m_mutex);
    m_libraries.emplace(name, std::move(loaded));
    return true;
}

zrt::zsafe::ZLibrary *ZLibraries::item(const QString &name) const
{
    const QMutexLocker locker(&m_mutex);
    const auto found = m_libraries.find(name);
    return found == m_libraries.end() ? nullptr : found->second.get();
}
