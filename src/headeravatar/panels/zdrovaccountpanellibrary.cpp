/*
 * Loads the account-panel library after checking that two HTML pages lie beside the installed
 * plug-in. The plug-in's place comes from the plug-in manager or, while that is not ready, from
 * the configuration. The resolved path serves only the page check and the reported version; the
 * load itself uses the caller's path or, when a page is missing, the bare module name.
 */
#include "zdrovaccountpanellibrary.h"

#include "dozovov/app/zcoreapplication.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/plugin/zlibraries.h"
#include "dozovov/plugin/zplugin.h"
#include "dozovov/plugin/zpluginconfig.h"
#include "dozovov/plugin/zpluginmanager.h"
#include "dozovov/stats/zdcinfoc.h"

#include <QDir>
#include <QFileInfo>

namespace {

const char *const Tag = "ZDrovAccountPanelLibrary";
const QString PersonPage = QStringLiteral("/mui/default/html/index.html");
const QString CompanyPage = QStringLiteral("/mui/default/html_ent/index.html");
// Where the plug-in manager is asked to load it from, for its log.
constexpr unsigned PanelLoadScene = 6;
constexpr unsigned PanelLoadSubScene = 6;

ZLibraries *libraries()
{
    return zcoreApp ? zcoreApp->libraries() : ZLibraries::getInstance();
}

// The module's name without the folder, the prefix and the suffix of its library.
QString moduleName(const QString &libraryPath)
{
    // A file named "libzdrovaccountpanel.so" gives "libzdrovaccountpanel" and then, without its
    // first three characters, "zdrovaccountpanel".
    QString name = QFileInfo(libraryPath).completeBaseName();
    if (name.startsWith(QLatin1String("lib")))
        name.remove(0, 3);
    return name;
}

bool resolveByConfiguration(const QString &name, QString *resolved)
{
    QString folder;
    if (!zpluginconfig::hasPlugin(name, folder, QString()))
        return false;
    *resolved = QDir(folder).absoluteFilePath(name);
    return true;
}

} // namespace

// The result is a folder plus the bare module name, without a library suffix, and is written only
// when true is returned.
bool ZDrovAccountPanelLibrary::resolvePluginPath(const QString &libraryPath, QString *resolved)
{
    const QString name = moduleName(libraryPath);
    ZPluginManager *manager = ZPluginManager::getInstance();
    if (!manager || !manager->isLoadFinished())
        return resolveByConfiguration(name, resolved);
    ZPlugin *plugin = manager->getPlugin(name);
    if (!plugin)
        return false;
    plugin->setLoadScene(PanelLoadScene, PanelLoadSubScene);
    // A plug-in that is still loading is looked up in the configuration instead; any state other
    // than these two counts as unresolved.
    switch (plugin->load(ZPlugin::LoadAtOnce, ZPlugin::CallSource_Unknown)) {
    case ZPlugin::Loaded:
        *resolved = plugin->localPath() + '/' + name;
        return true;
    case ZPlugin::Loading:
        return resolveByConfiguration(name, resolved);
    default:
        return false;
    }
}

// Only the folder of the given path matters, so the file itself need not exist. Both pages are
// required: one alone fails the check.
bool ZDrovAccountPanelLibrary::_checkHtmlFile(const QString &file)
{
    ZxLoggerLite::writeInfo(Tag, QStringLiteral("_checkHtmlFile filePath : %1").arg(file));
    const QString dir = QFileInfo(file).absolutePath();
    const QString personPath = dir + PersonPage;
    const QString companyPath = dir + CompanyPage;
    if (QFileInfo::exists(personPath) && QFileInfo::exists(companyPath))
        return true;
    ZxLoggerLite::writeInfo(
        Tag,
        QStringLiteral("_checkHtmlFile not exist htmlPersonPath: %1, htmlEntPath: %2 ").arg(personPath, companyPath));
    return false;
}

bool ZDrovAccountPanelLibrary::load(const QString &libraryPath)
{
    QString resolved;
    // A path that cannot be resolved skips the page check and is loaded as given, so only a known
    // folder that lacks a page leads to the report below.
    if (!resolvePluginPath(libraryPath, &resolved) || _checkHtmlFile(resolved))
        return libraries()->load(libraryPath, QString());

    // The version is the name of the folder that holds the module:
    // "/plugins/1.2/zdrovaccountpanel" gives "1.2".
    const QString version = QFileInfo(QFileInfo(resolved).absolutePath()).fileName();
    if (zcoreApp && zcoreApp->getDcInfo())
        zcoreApp->getDcInfo()->postGeneralEvent("account_loginprompt_show_fail",
                                                {{"reason", "html_file_not_exists"}, {"pluginVersion", version}});
    // Another installed copy of the module, found by its name.
    return libraries()->load(moduleName(libraryPath), QString());
}
