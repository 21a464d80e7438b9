#pragma once

#include <QString>

// Which plug-ins are installed. A plug-in is a module; every program of the suite sees the same ones.
namespace zpluginconfig {

// The folder that holds the plug-in's library, or a path below it; empty when it is not installed.
QString getPluginPath(const QString &name, const QString &subPath = {});
bool hasPlugin(const QString &name, QString &folder);

} // namespace zpluginconfig
