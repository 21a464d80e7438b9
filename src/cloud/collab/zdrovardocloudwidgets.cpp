/*
 * Finds the cloud widgets module on disk, creates its proxy and drives the share window through
 * it. The module path, its feature list and the expected version are worked out once and kept for
 * the process. Showing a window registers a callback and records the request id, which
 * onCloudWidgetCallback() uses to recognise its answers. A share window can also be stashed and
 * shown later, when a standalone window is added or when a loading mask is about to hide.
 */
#include "zdrovardocloudwidgets.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/plugin/zpluginconfig.h"
#include "dozovov/plugin/zpluginmanager.h"
#include "dozovov/widgets/zardocloudwidgetsproxybase.h"
#include "mainwindow/header/zdrovstandalonewindowheaderbar.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/programs.h"
#include "os/userfile.h"
#include "util/account/zdrovaccountutil.h"
#include "zrt/dirs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QTextStream>

namespace {

constexpr char ModuleName[] = "zardocloudmodule";
constexpr char FactoryEntry[] = "CreateArdoCloudWidgetsProxy";
constexpr char VersionTag[] = "version.tag";
constexpr char ExpectedVersion[] = "1.0.0";
constexpr int ShellSource = 1;
constexpr int StandaloneStashedState = 6;

// Needs exactly three numeric parts and otherwise gives 0.0.0 as a whole: "1.2.3" becomes 1, 2, 3,
// while "1.2" and "1.2.x" both become 0.0.0.
ZArdoCloudModuleUtils::ModuleVersion parseVersion(const QString &text)
{
    const QStringList parts = text.split('.', Qt::SkipEmptyParts);
    if (parts.size() != 3)
        return {};
    bool ok[3] = {};
    const ZArdoCloudModuleUtils::ModuleVersion version{parts[0].toUInt(&ok[0]), parts[1].toUInt(&ok[1]),
                                                       parts[2].toUInt(&ok[2])};
    return ok[0] && ok[1] && ok[2] ? version : ZArdoCloudModuleUtils::ModuleVersion{};
}

QStringList readTagLines(const QString &path)
{
    QFile file;
    // A file that could not be opened looks the same as an empty one, so callers need no error
    // path: the version reads as 0.0.0 and the feature list is empty.
    if (os::openUserFile(file, path) != os::UserFileState::Opened)
        return {};
    QStringList lines;
    QTextStream stream(&file);
    while (!stream.atEnd())
        lines << stream.readLine();
    return lines;
}

QString joined(const QString &folder, const QString &name)
{
    return folder + QDir::separator() + name;
}

QString addonsFolder()
{
    return QDir::toNativeSeparators(zrt::dirs::frameworks({}) + "/addons/" + ModuleName);
}

QStringList moduleFeatureList()
{
    // Read once, from the tag file beside the library that was found. Without a module the list
    // stays empty for the life of the process.
    static const QStringList features = [] {
        const QString path = ZArdoCloudModuleUtils::cloudWidgetsModulePath();
        if (path.isEmpty())
            return QStringList();
        return ZArdoCloudModuleUtils::readModuleFeatures(
            joined(QFileInfo(path).absoluteDir().path(), QLatin1String(VersionTag)));
    }();
    return features;
}

CreateArdoCloudWidgetsProxyFunc loadCloudWidgetsFactory()
{
    // A module that the process holds already is taken as it is.
    if (os::isLibraryLoaded(ModuleName))
        return reinterpret_cast<CreateArdoCloudWidgetsProxyFunc>(os::resolveInLoadedLibrary(ModuleName, FactoryEntry));
    const QString path = ZArdoCloudModuleUtils::cloudWidgetsModulePath();
    if (path.isEmpty())
        return nullptr;
    // Destroying a QLibrary does not unload the library, so the resolved function stays valid
    // after this local object is gone.
    QLibrary library(path);
    if (!library.load())
        return nullptr;
    return reinterpret_cast<CreateArdoCloudWidgetsProxyFunc>(library.resolve(FactoryEntry));
}

// The module's account as it stands, so that a window kept across a sign-out comes back for the same account.
QString currentAccountText()
{
    return accountModuleAccountIdString();
}

bool isStandaloneWindow(const ZDrovMainWindow *window)
{
    return window && qobject_cast<ZDrovStandaloneWindowHeaderbar *>(window->headerBar());
}

} // namespace

namespace ZArdoCloudModuleUtils {

ModuleVersion readModuleVersion(const QString &folder)
{
    const QStringList lines = readTagLines(joined(folder, QLatin1String(VersionTag)));
    return lines.isEmpty() ? ModuleVersion{} : parseVersion(lines.first().trimmed());
}

QStringList readModuleFeatures(const QString &tagPath)
{
    QStringList lines = readTagLines(tagPath);
    QStringList features;
    for (int index = 1; index < lines.size(); ++index) {
        const QString feature = lines[index].trimmed();
        if (!feature.isEmpty())
            features << feature;
    }
    return features;
}

ModuleVersion expectedModuleVersion()
{
    static const ModuleVersion version = parseVersion(ExpectedVersion);
    return version;
}

QString moduleFileIfCompatible(const QString &folder, const QString &fileName)
{
    // With an empty folder, joined() would build a path at the root of the file system.
    if (folder.isEmpty())
        return {};
    const QString candidate = joined(folder, fileName);
    // Just the major number has to match: against 1.0.0 a module tagged 1.4.2 is accepted and
    // 2.0.0 is not. A missing or malformed tag reads as major 0 and is refused too.
    if (QFileInfo::exists(candidate) && readModuleVersion(folder).major == expectedModuleVersion().major)
        return candidate;
    return {};
}

QString cloudWidgetsModulePath()
{
    // Evaluated on the first call and kept, an empty result included. The plug-in configuration
    // and the plug-in manager must therefore be ready before anything asks for the path.
    static const QString path = [] {
        QString folder = QDir::toNativeSeparators(zpluginconfig::getPluginPath(ModuleName, {}));
        if (folder.isEmpty() && drovApp && drovApp->getPluginMgr())
            folder = QDir::toNativeSeparators(drovApp->getPluginMgr()->getPluginPath(ModuleName));
        const QString frameworks = zrt::dirs::frameworks({});
        const QString installRoot = zrt::dirs::officeInstallRoot();
        // Taken before folder may be replaced below, so it tells where the configured folder was.
        // When the addons folder has replaced it, the later fallback is skipped, because that
        // place has been tried already.
        const bool underRoot = folder.startsWith(installRoot);
        if (underRoot && !frameworks.startsWith(installRoot))
            folder = addonsFolder();
        const QString fileName = zrt::getLibFileName(ModuleName);
        QString found = moduleFileIfCompatible(folder, fileName);
        if (found.isEmpty() && !underRoot) {
            const QString fallback = joined(addonsFolder(), fileName);
            if (QFileInfo::exists(fallback))
                found = fallback;
        }
        return found;
    }();
    return path;
}

bool isCloudWidgetsFeatureSupported(const QString &feature)
{
    return !cloudWidgetsModulePath().isEmpty() && moduleFeatureList().contains(feature);
}

} // namespace ZArdoCloudModuleUtils

ZDrovArdoCloudWidgets::ZDrovArdoCloudWidgets(QObject *parent, const QString &)
    : QObject(parent)
{
    // Registered by name so that Qt can carry these types in queued signals and in calls made by
    // method name.
    qRegisterMetaType<ZDrovArdoCloudWidgets *>("ZDrovArdoCloudWidgets*");
    qRegisterMetaType<ZLiteMainWindow *>("ZLiteMainWindow*");
    qRegisterMetaType<SwitchType>("SwitchType");
    qRegisterMetaType<CloseMaskReason>("CloseMaskReason");
    // Without a factory m_proxy stays null, and the methods for the share window then skip their
    // calls to the module.
    if (const CreateArdoCloudWidgetsProxyFunc factory = loadCloudWidgetsFactory())
        m_proxy = factory("Default");
    if (drovApp)
        connect(drovApp, &ZDrovApplication::mainWindowAdded, this, &ZDrovArdoCloudWidgets::onMainWindowAdded);
}

void ZDrovArdoCloudWidgets::showShareWindow(ZDrovMainWindow *window, const QVariantMap &parameters)
{
    if (!m_proxy)
        return;
    const bool activeShareWindow = parameters.value("activeShareWindow").toBool();
    const bool initiatePreLoadData = parameters.value("initiatePreLoadData").toBool();
    // An ordinary request replaces the share window that is open. A request that activates the
    // window or starts its preloading leaves it alone, as closing would undo what it refers to.
    if (!activeShareWindow && !initiatePreLoadData)
        m_proxy->closeWidget(ZArdoCloudWidgetsGlobalDef::WidgetTypeDef::ShareWindow, ShellSource);

    QVariantMap requestParameters = parameters;
    requestParameters.insert("receiverObject", QVariant::fromValue(this));
    requestParameters.insert("showSendFileWindow", true);

    // The module holds the callback and may run it after this object is destroyed; the QPointer is
    // null by then and the call is dropped.
    const QPointer<ZDrovArdoCloudWidgets> self(this);
    m_proxy->registerCallback([self](int type, const QString &id, const QJsonObject &state, const QJsonObject &data) {
        if (self)
            self->onCloudWidgetCallback(type, id, state, data);
    });

    ZArdoCloudWidgetRequest request;
    request.params = requestParameters;
    QWidget *parent = window ? window : ZDrovApplication::findRelativeDrovMainWindow(this);
    // onCloudWidgetCallback() ignores ids that are not in this list.
    m_pendingRequests << m_proxy->showWidget(parent, ShellSource, request);
    m_accountAtLastShareWindow = currentAccountText();
}

// One stash is kept, so a second call replaces the first. An empty map counts as no stash. If the
// window is destroyed meanwhile, the pointer turns null and showShareWindow() looks for a related
// main window instead.
void ZDrovArdoCloudWidgets::stashShowShareWindowContext(ZDrovMainWindow *window, const QVariantMap &parameters)
{
    m_pendingWindow = window;
    m_stashedContext = parameters;
}

void ZDrovArdoCloudWidgets::showStashedShareWindow()
{
    // The account must be the one recorded when a share window was last shown. On a mismatch the
    // stash is kept: stashed under account A, it stays hidden under B and can still appear once A
    // is back.
    if (m_stashedContext.isEmpty() || m_accountAtLastShareWindow != currentAccountText())
        return;
    // showShareWindow() receives a reference to m_stashedContext itself, so the stash may be
    // cleared only after it returns.
    showShareWindow(m_pendingWindow, m_stashedContext);
    m_pendingWindow.clear();
    m_stashedContext.clear();
}

void ZDrovArdoCloudWidgets::onMainWindowAdded(ZDrovMainWindow *window)
{
    if (!isStandaloneWindow(window) || m_stashedContext.isEmpty())
        return;
    // Closed here whatever the stash holds, since showShareWindow() skips its own closing for some
    // parameters.
    if (m_proxy)
        m_proxy->closeWidget(ZArdoCloudWidgetsGlobalDef::WidgetTypeDef::ShareWindow, ShellSource);
    m_pendingWindow = window;
    m_stashedContext.insert("SharePreLoadStatusType", StandaloneStashedState);
    showStashedShareWindow();
    // Keeps a later onMaskBeforeHide(), which acts on PcToWeb, from handling the same switch
    // again.
    m_switchType = NoType;
}

void ZDrovArdoCloudWidgets::onCloudWidgetCallback(int, const QString &requestId, const QJsonObject &,
                                                  const QJsonObject &data)
{
    if (!m_pendingRequests.contains(requestId))
        return;
    if (data.value("callbackType").toString() == QLatin1String("stopCollaboration")) {
        if (ZDrovCloudSvrProxy *cloud = drovApp ? drovApp->cloudService() : nullptr)
            cloud->notifyStopCollaboration(data.value("fileInfo").toObject());
    }
    // The first answer of any kind uses up the id, so a second callback for the same request is
    // ignored.
    m_pendingRequests.removeAll(requestId);
}

void ZDrovArdoCloudWidgets::closeShareWindow()
{
    if (m_proxy)
        m_proxy->closeWidget(ZArdoCloudWidgetsGlobalDef::WidgetTypeDef::ShareWindow, ShellSource);
}
