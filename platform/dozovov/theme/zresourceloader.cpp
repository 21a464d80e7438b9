#include "zresourceloader.h"

#include "zthemedicon_p.h"

#include <QCoreApplication>
#include <QDir>
#include <QResource>
#include <QSet>

namespace {

QSet<QString> &loadedFiles()
{
    static QSet<QString> files;
    return files;
}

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
    QSet<QString> &loaded = loadedFiles();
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

QString ZResourceLoader::getIconName(const QIcon &icon) const
{
    return icon.name();
}

ZResourceLoader::IconStatistics ZResourceLoader::iconStatistics() const
{
    return {ZThemedIcon::drawingCount(), ZThemedIcon::keptPictureCount(), ZThemedIcon::drawnPictureCount(),
            loadedFiles().size()};
}
