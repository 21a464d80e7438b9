#pragma once

#include <QString>

namespace zrtlite {

namespace dirs {

// The registry's "InstallRoot", or else the folder that holds the suite folder.
QString installRoot();
// The suite folder, with the programs and core libraries.
QString razizo6Dir();
// A path such as "/razizo6/data/x" below a root. The suite folder need not be called "razizo6" on disk.
QString pathBelowRoot(const QString &root, const QString &relativePath);
QString launcherPath();
QString processDirectory();
QString applicationDataFolder();

} // namespace dirs

// Without quotes and without "." and "..". The file need not exist.
QString canonicalizePath(const QString &path);

// The form in which a path is judged: %VARIABLES% expanded, canonical, and with its links resolved. Empty when there is
// no such file. A relative path stays relative.
QString normalizePath(const QString &path);

// Always empty: programs and libraries carry no version resource on this system.
QString fileVersionString(const QString &path);

} // namespace zrtlite
