#include "zresourceloader.h"

#include "zthemedicon_p.h"

#include <QCoreApplication>
#include <QDir>
#include <QResource>
#include <QSet>

namespace {

void loadLookAtStartUp()
{
    ZResourceLoader::loadLook();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(loadLookAtStartUp)

void ZResourceLoader::loadLook()
{
    ZResourceLoader().loadResource("look.rcc");
}

bool ZResourceLoader::loadResource(const QString &fileName, const QString &mapRoot)
{
    static QSet<QString> loaded;
    const QString path = QDir(QCoreApplication::applicationDirPath() + "/resources").absoluteFilePath(fileName);
    if (loaded.contains(path + mapRoot))
        return true;
    if (!QFileInfo(path).isFile() || !QResource::registerResource(path, mapRoot))
        return false;
    loaded.insert(path + mapRoot);
    ZThemedIcon::dropAllPictures();
    return true;
}

void ZResourceLoader::resetDeviceDependentResources()
{
    ZThemedIcon::dropAllPictures();
}
