#include "zpluginconfig.h"

#include "zrt/dirs.h"

namespace zpluginconfig {

QString getPluginPath(const QString &name, const QString &subPath)
{
    return zrt::pluginconfig::getPluginPath(name, subPath);
}

bool hasPlugin(const QString &name, QString &folder)
{
    folder = getPluginPath(name);
    return !folder.isEmpty();
}

} // namespace zpluginconfig
