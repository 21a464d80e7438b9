#include "updateimgpaths.h"

#include "os/paths.h"
#include "zrt/dirs.h"
#include "zrt/i18n.h"
#include "zrt/info.h"
#include "zrt/product.h"
#include "zrt/zcmc.h"

#include <QDir>
#include <QThreadPool>

namespace {

constexpr char DefaultProductName[] = "ardo";
constexpr char Platform[] = "win-i386";
constexpr char SuiteFolder[] = "ardooffice";

/// The part of the add-on folder of a kind below the product folder; empty for a kind that has none.
QString addonSubPath(int kind, const QString &name)
{
    const QString version = zrt::info::version();
    switch (static_cast<AddonDirKind>(kind)) {
    case AddonDirKind::AppList:
        return QStringList{"/addons/list", Platform, version, name.isEmpty() ? zrt::appName() : name}.join('/');
    case AddonDirKind::VersionList:
        return QStringList{"/addons/list", Platform, version}.join('/');
    case AddonDirKind::Pool:
        return QStringLiteral("/addons/pool/") + Platform;
    case AddonDirKind::Data:
        return QStringLiteral("/addons/data/") + Platform;
    case AddonDirKind::SuiteList:
        return QStringList{"/addons/list", Platform, version, SuiteFolder}.join('/');
    case AddonDirKind::VersionListV2:
        return QStringList{"/addons/listV2", Platform, version}.join('/');
    case AddonDirKind::VersionListV3:
        return QStringList{"/addons/listV3", Platform, version}.join('/');
    case AddonDirKind::Installed:
        break;
    }
    return {};
}

} // namespace

QString pluginPlatformProductName()
{
    static const QString name = [] {
        const QString configured = zrt::zcmc::value("PluginPlatformProductName", "value");
        return configured.isEmpty() ? QString(DefaultProductName) : configured;
    }();
    return name;
}

QString addonDir(int kind, bool create, const QString &name)
{
    QString folder;
    if (kind == int(AddonDirKind::Installed)) {
        folder = zrt::dirs::frameworks() + zrt::dirs::getPathFlattening("/addons");
    } else {
        const QString subPath = addonSubPath(kind, name);
        if (subPath.isEmpty())
            return {};
        folder = zrt::dirs::tolvaneHome() + '/' + pluginPlatformProductName() + subPath;
    }
    if (create && kind == int(AddonDirKind::Installed))
        QDir().mkpath(folder);
    else if (create)
        ownFolder(folder);
    return folder;
}

QString ownFolder(const QString &folder)
{
    return os::isPrivateDir(folder) || os::makePrivateDir(folder) ? folder : QString();
}

QString imageLanguageTag()
{
    static const QString tag = [] {
        const QString language = zrt::i18n::language(zrt::i18n::UnderscoreFormat);
        if (language == QLatin1String("zh_CN"))
            return language;
        if (language == QLatin1String("zh_HK") || language == QLatin1String("zh_TW"))
            return QStringLiteral("zh_HK");
        return QStringLiteral("en_US");
    }();
    return tag;
}

bool isPlainFileName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") && !name.contains('/')
           && !name.contains('\\') && !name.contains(':');
}

void removeOtherVersionFolders(const QString &root, const QString &keep)
{
    if (keep.isEmpty() || root.isEmpty())
        return;
    QThreadPool::globalInstance()->start([root, keep] {
        // Only the suite's own folders go: a link in the place of the root or of a version, which may lead to a folder
        // of the user's, stays, and nothing where it leads goes with it.
        if (!os::isPrivateDir(root))
            return;
        const QDir folder(root);
        const QStringList names = folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Unsorted);
        for (const QString &name : names) {
            if (name != keep)
                os::removeOwnFolder(folder.filePath(name));
        }
    });
}
