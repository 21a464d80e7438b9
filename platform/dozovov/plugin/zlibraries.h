#pragma once

#include "zrt/zlibrary.h"

#include <QMutex>

#include <map>
#include <memory>

// The modules that this process has loaded, each under the name that it was asked for. None is ever unloaded.
class ZLibraries
{
public:
    static ZLibraries *getInstance();

    // The name is a module's base name or the path of its library, relative to the install folder. A folder, if one
    // is given, is where the library lies. A failure is logged, and a later call tries again.
    bool load(const QString &name, const QString &folder = {});
    // The same for a module that is known under another name than its library's base name.
    bool loadPluginByDllName(const QString &name, const QString &library, const QString &folder);
    // Null unless load() has succeeded for this name.
    zrt::zsafe::ZLibrary *item(const QString &name) const;

    // An entry point of a loaded module, or null: resolve<QObject *()>(name, "createPanel").
    template <typename Function>
    Function *resolve(const QString &name, const char *symbol) const
    {
        zrt::zsafe::ZLibrary *library = item(name);
        return library ? library->resolve<Function>(symbol) : nullptr;
    }

private:
    ZLibraries() = default;

    mutable QMutex m_mutex;
    std::map<QString, std::unique_ptr<zrt::zsafe::ZLibrary>> m_libraries;
};
