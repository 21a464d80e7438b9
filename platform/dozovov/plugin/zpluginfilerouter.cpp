#include "zpluginfilerouter.h"

#include "zrt/zcmc.h"

#include <QDir>
#include <QFileInfo>

namespace dozovov {

namespace {
constexpr char RouterGroup[] = "PluginFileRouter";
} // namespace

bool ZPluginFileRouterCore::isPluginManagedExt(const QString &suffix)
{
    return !suffix.isEmpty() && !zrt::zcmc::value(RouterGroup, suffix.toLower()).isEmpty();
}

QString ZPluginFileRouterCore::resolveApp(const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    return suffix.isEmpty() ? QString() : zrt::zcmc::value(RouterGroup, suffix);
}

QString ZPluginFileRouterCore::normalizePath(const QString &path)
{
    return path.isEmpty() ? QString() : QDir::cleanPath(QDir::fromNativeSeparators(path));
}

} // namespace dozovov
