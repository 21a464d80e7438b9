#pragma once

#include <QString>

// Which plug-ins are installed. A plug-in is a module; every program of the suite sees the same ones.
namespace zpluginconfig {

// The folder that holds the plug-in's library, or a path below it; empty when it is not installed.
QString getPluginPath(const QString &name, const QString &subPath = {});
bool hasPlugin(const QString &name, QString &folder, const QString &subPath = {});
// Whether the installation's configuration lists the plug-in (a group "plugins/<name>" of the machine's settings),
// installed or not; with a key, whether that group holds it.
bool isPluginConfiged(const QString &name, const QString &key = {});

} // namespace zpluginconfig
