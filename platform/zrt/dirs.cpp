/*
 * Builds the suite's paths from the folders that os and install report. Program and resource paths
 * start at the install folder, launch paths at launchPath(), and user data nests from appData()
 * downwards. The functions after these store paths relative to the home folder and look up
 * libraries by their base names.
 */
#include "dirs.h"

#include "installlayout.h"
#include "os/paths.h"
#include "os/programs.h"

#include <QDir>
#include <QFileInfo>

namespace zrt {
namespace {

const QLatin1String ModulesSubPath("/modules");
const QLatin1String HomeMark("~");

// Takes either kind of slash, with or without a leading one: "/opt/a" and "\x\y" join to
// "/opt/a//x/y", which cleanPath() makes "/opt/a/x/y".
QString below(const QString &folder, const QString &subPath)
{
    return subPath.isEmpty() ? folder : QDir::cleanPath(folder + '/' + QString(subPath).replace('\\', '/'));
}

} // namespace

namespace dirs {

QString separator()
{
    return QDir::separator();
}

QString app()
{
    return os::installDir();
}

QString launchPath()
{
    // In the updatable layout a start goes to the version that `current` names, which an update may have moved.
    const install::Layout &layout = install::layout();
    return layout.isUpdatable() ? layout.currentInstallDir() : os::installDir();
}

QString frameworks(const QString &subPath)
{
    return below(os::installDir(), subPath);
}

QString resources(const QString &module)
{
    return module.isEmpty() ? os::installDir() : below(os::modulesDir(), module);
}

QString ztoolex()
{
    return os::installDir();
}

QString officeInstallRoot()
{
    // Cuts at the last slash, "/opt/suite" to "/opt"; this relies on the install folder having no
    // slash at its end.
    return QFileInfo(os::installDir()).path();
}

QString getPathFlattening(const QString &subPath)
{
    const QString path = QString(subPath).replace('\\', '/');
    // What follows "/addons" is dropped: "\addons\x" gives "/modules". Any other path comes back
    // whole, with forward slashes.
    return os::isInsideFolder(path, "/addons") ? QString(ModulesSubPath) : path;
}

QString getLibRelativePath(const QString &module, const QString &library)
{
    return QDir(os::installDir()).relativeFilePath(os::libraryPath(library.isEmpty() ? module : library));
}

QString launchName()
{
    return os::programName(os::Program::Launcher);
}

QString launchExePath()
{
    return launchPath() + '/' + launchName();
}

QString compactLaunchExePath()
{
    return launchExePath();
}

QString backgroundHostExePath()
{
    return launchExePath();
}

QString appData()
{
    return os::dataDir();
}

QString tolvaneHome()
{
    return appData() + "/tolvane";
}

QString officeHome()
{
    return tolvaneHome() + "/razizo6";
}

QString officeData()
{
    return officeHome() + "/data";
}

QString backup()
{
    return officeHome() + "/backup";
}

QString downloadTemplates()
{
    return officeHome() + "/templates/download";
}

QString onlineLanguageMui()
{
    return officeHome() + "/mui";
}

QString localTolvaneHome()
{
    return os::cacheDir() + "/tolvane";
}

bool inBlackDownloadDir(const QString &path)
{
    return os::isInsideFolder(path, os::installDir()) || os::isInsideFolder(path, os::configDir());
}

} // namespace dirs

QString path::toNSHomePath(const QString &path)
{
    const QString home = os::pathKey(QDir::homePath());
    // With "/" as the home folder, cutting its one character off "/etc" would give "~etc", which
    // fromNSHomePath() does not take for a stored home path.
    if (home == QDir::rootPath() || !os::isInsideFolder(path, home))
        return path;
    // The cut is by the length of the home folder's key, so the path must be in key form too:
    // "/home/a/x" under "/home/a" gives "~/x".
    return HomeMark + os::pathKey(path).mid(home.size());
}

QString path::fromNSHomePath(const QString &storedPath)
{
    // Only "~" alone or before a slash is the mark; "~bak/x" is an ordinary name and comes back
    // unchanged.
    if (storedPath != HomeMark && !storedPath.startsWith(HomeMark + '/'))
        return storedPath;
    return QDir::cleanPath(QDir::homePath() + storedPath.mid(HomeMark.size()));
}

QString pluginconfig::getPluginPath(const QString &module, const QString &subPath)
{
    // A slash is refused first, so that the name cannot reach into another folder. The library
    // must lie in the modules folder itself.
    if (module.contains('/') || !QFileInfo::exists(os::modulesDir() + '/' + getLibFileName(module)))
        return {};
    return below(os::modulesDir(), subPath);
}

QString getLibFileName(const QString &baseName)
{
    return os::libraryFileName(baseName);
}

bool hasLibrary(const QString &baseName)
{
    return QFileInfo::exists(os::libraryPath(baseName));
}

} // namespace zrt
