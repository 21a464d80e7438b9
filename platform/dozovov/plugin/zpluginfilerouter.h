#pragma once

#include <QString>

namespace dozovov {

/// Which of the suite's plug-in applications a deployment gives files of a suffix to. The deployment names them as
/// attributes of the switch "PluginFileRouter": a suffix in lower case, the application's id as its value.
class ZPluginFileRouterCore
{
public:
    static bool isPluginManagedExt(const QString &suffix);
    /// The application for the file's suffix; empty when no plug-in application takes it.
    static QString resolveApp(const QString &fileName);
    /// The path as the applications take it: clean, with "/" between its parts.
    static QString normalizePath(const QString &path);
};

} // namespace dozovov
