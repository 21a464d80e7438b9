#include "zpluginconfig.h"

#include "zrt/dirs.h"
#include "zrt/settings.h"

namespace zpluginconfig {

QString getPluginPath(const QString &name, const QString &subPath)
{
    return zrt::pluginconfig::getPluginPath(name, subPath);
}

bool hasPlugin(const QString &name, QString &folder, const QString &subPath)
{
    folder = getPluginPath(name, subPath);
    return !folder.isEmpty();
}

bool isPluginConfiged(const QString &name, const QString &key)
{
    if (name.isEmpty() || name.contains('/') || name.contains('\\'))
        return false;
    const zrt::ZPluginsSettings machine(QSettings::SystemScope);
    if (!machine.hasGroup(name))
        return false;
    return key.isEmpty() || machine.contains(name + '/' + key);
}

} // namespace zpluginconfig
