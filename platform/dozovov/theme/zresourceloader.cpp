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

enum class Registration { Missing, Known, New };

Registration registerOnce(const QString &fileName, const QString &mapRoot)
{
    QSet<QString> &loaded = loadedFiles();
    const QString path = QDir(QCoreApplication::applicationDirPath() + "/resources").absoluteFilePath(fileName);
    if (loaded.contains(path + mapRoot))
        return Registration::Known;
    if (!QFileInfo(path).isFile() || !QResource::registerResource(path, mapRoot))
        return Registration::Missing;
    loaded.insert(path + mapRoot);
    return Registration::New;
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

void ZResourceLoader::loadPictures()
{
    // The package holds no themed icon, so the icons drawn so far stay right.
    registerOnce("pictures.rcc", {});
}

bool ZResourceLoader::loadResource(const QString &fileName, const QString &mapRoot)
{
    const Registration registration = registerOnce(fileName, mapRoot);
    if (registration == Registration::New)
        ZThemedIcon::dropAllPictures();
    return registration != Registration::Missing;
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
