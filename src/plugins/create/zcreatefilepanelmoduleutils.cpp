#include "zcreatefilepanelmoduleutils.h"

#include "dozovov/app/zcoreapplication.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/plugin/zpluginconfig.h"
#include "dozovov/plugin/zpluginmanager.h"
#include "os/userfile.h"
#include "zrt/dirs.h"
#include "zrt/zlibrary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <mutex>
#include <optional>

namespace {

constexpr char ModuleName[] = "zcreatefilepanel";
constexpr char LibraryBaseName[] = "zcreatefilepanel";
constexpr char VersionFileName[] = "version.tag";
constexpr char ExpectedVersion[] = "1.0.0";
constexpr char LogTag[] = "ZCreateFilePanelUtils";
constexpr char EmptyPathError[] = "Load zcreatefilepanel module failed: modulePath is empty";
constexpr char LoadError[] = "Load zcreatefilepanel module failed: modulePath=%1";
constexpr char ToolStyleEmptyPathError[] =
    "Load zcreatefilepanel module failed: modulePath is empty, isUsingCreatePanelToolStyle";
constexpr char ToolStyleLoadError[] =
    "Load zcreatefilepanel module load failed: modulePath=%1, isUsingCreatePanelToolStyle";
// A version record is one short line; a longer first line is no version.
constexpr qint64 MaxVersionLine = 256;

struct Errors
{
    const char *emptyPath;
    const char *load;
};
constexpr Errors CommonErrors{EmptyPathError, LoadError};
constexpr Errors ToolStyleErrors{ToolStyleEmptyPathError, ToolStyleLoadError};

const ZCreateFilePanelModuleUtils::ModuleVersion &expectedVersion()
{
    static const ZCreateFilePanelModuleUtils::ModuleVersion version =
        ZCreateFilePanelModuleUtils::parseVersion(ExpectedVersion);
    return version;
}

bool startsWith(const QString &path, const QString &prefix)
{
    return !prefix.isEmpty() && path.startsWith(prefix);
}

// The flat installation keeps every module's library in modules/, which stands for the nested layout's add-ons folder.
QString addonsDir(const QString &frameworks)
{
    return QDir::toNativeSeparators(frameworks + zrt::dirs::getPathFlattening(QStringLiteral("/addons/") + ModuleName));
}

// Unset without the application's plug-in manager; empty when neither it nor the configuration names a folder, and
// then the add-ons folder is still looked in.
std::optional<QString> configuredDir()
{
    const QString configured = QDir::toNativeSeparators(zpluginconfig::getPluginPath(ModuleName, {}));
    if (!configured.isEmpty())
        return configured;
    if (!ZCoreApplication::instance())
        return std::nullopt;
    ZPluginManager *manager = ZPluginManager::getInstance();
    if (!manager)
        return std::nullopt;
    return QDir::toNativeSeparators(manager->getPluginPath(ModuleName));
}

QString findModulePath()
{
    const std::optional<QString> configured = configuredDir();
    if (!configured)
        return {};
    const QString &dir = *configured;
    const QString frameworks = zrt::dirs::frameworks({});
    const QString root = zrt::dirs::officeInstallRoot();
    if (startsWith(dir, root) && !startsWith(frameworks, root))
        return ZCreateFilePanelModuleUtils::checkModuleDir(addonsDir(frameworks));
    QString path = ZCreateFilePanelModuleUtils::checkModuleDir(dir);
    // The flat installation flattens the add-ons folder into the modules folder, which the configuration names
    // whenever the module lies there: this second look finds nothing new, and keeps the nested layout's order.
    if (path.isEmpty() && !startsWith(dir, frameworks))
        path = ZCreateFilePanelModuleUtils::checkModuleDir(addonsDir(frameworks));
    return path;
}

QFunctionPointer resolveEntry(const char *entry, const Errors &errors)
{
    const QString path = ZCreateFilePanelModuleUtils::modulePath();
    if (path.isEmpty()) {
        ZxLoggerLite::writeError(LogTag, errors.emptyPath);
        return nullptr;
    }
    // The library stays loaded when the loader goes, since the entries point into it.
    zrt::zsafe::ZLibrary library(path);
    if (!library.isLoaded() && !library.loadPlugin()) {
        ZxLoggerLite::writeError(LogTag, QString(errors.load).arg(path));
        return nullptr;
    }
    return library.resolve(entry);
}

template <typename Function>
Function *resolveFunction(const char *entry, const Errors &errors = CommonErrors)
{
    return reinterpret_cast<Function *>(resolveEntry(entry, errors));
}

} // namespace

ZCreateFilePanelModuleUtils::ModuleVersion ZCreateFilePanelModuleUtils::parseVersion(const QString &text)
{
    const QStringList parts = text.trimmed().split('.', Qt::SkipEmptyParts);
    if (parts.size() != 3)
        return {};
    const auto number = [](const QString &part) { return part.toUInt(nullptr, 10); };
    return {number(parts[0]), number(parts[1]), number(parts[2])};
}

ZCreateFilePanelModuleUtils::ModuleVersion ZCreateFilePanelModuleUtils::readVersionFile(const QString &fileName)
{
    QFile file;
    if (os::openUserFile(file, fileName) != os::UserFileState::Opened)
        return {};
    return parseVersion(QString::fromUtf8(file.readLine(MaxVersionLine)));
}

QString ZCreateFilePanelModuleUtils::checkModuleDir(const QString &dir)
{
    if (dir.isEmpty())
        return {};
    const QString file = dir + zrt::dirs::separator() + zrt::getLibFileName(LibraryBaseName);
    if (!QFileInfo::exists(file))
        return {};
    // The module's own files lie in its resource folder of the flat installation.
    const ModuleVersion found =
        readVersionFile(zrt::dirs::resources(ModuleName) + zrt::dirs::separator() + VersionFileName);
    return found.major == expectedVersion().major ? file : QString();
}

QString ZCreateFilePanelModuleUtils::modulePath()
{
    // An empty answer is kept too: a module installed later is used from the next start.
    static const QString path = findModulePath();
    return path;
}

ZCreateFilePanelModuleUtils::CreateAndOpenOnlineDocsByAppName
ZCreateFilePanelModuleUtils::getCreateAndOpenOnlineDocsByAppName()
{
    using Entry = bool(const QString &, const QString &, const QString &, const QString &);
    if (Entry *entry = resolveFunction<Entry>("createAndOpenOnlineDocsByAppName"))
        return entry;
    return {};
}

ZCreateFilePanelModuleUtils::CreateFilePanel ZCreateFilePanelModuleUtils::getCreateFilePanel()
{
    using Entry = QWidget *(bool, const QString &, QWidget *, const QVariantMap &);
    if (Entry *entry = resolveFunction<Entry>("getCreatePanel"))
        return entry;
    return {};
}

ZCreateFilePanelModuleUtils::CreateNewMenuWidget ZCreateFilePanelModuleUtils::getCreateNewMenuWidget()
{
    using Entry = QWidget *(bool, const QString &, QWidget *);
    if (Entry *entry = resolveFunction<Entry>("createNewMenuWidget"))
        return entry;
    return {};
}

ZCreateFilePanelModuleUtils::IsUsingCreatePanelToolStyle ZCreateFilePanelModuleUtils::getIsUsingCreatePanelToolStyle()
{
    using Entry = bool();
    if (Entry *entry = resolveFunction<Entry>("isUsingCreatePanelToolStyle", ToolStyleErrors))
        return entry;
    return {};
}

ZCreateFilePanelModuleUtils::PrepareCreatePanelWithAI ZCreateFilePanelModuleUtils::getPrepareCreatePanelWithAI()
{
    return resolveFunction<void()>("prepareCreatePanelWithAI");
}

ZCreateFilePanelModuleUtils::SetCreatePanelAiInfo ZCreateFilePanelModuleUtils::getSetCreatePanelAiInfo()
{
    return resolveFunction<void(const QString &)>("setCreatePanelAiInfo");
}
