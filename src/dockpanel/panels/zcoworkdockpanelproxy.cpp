#include "zcoworkdockpanelproxy.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dockpanel/utility/dockpanelcontext.h"
#include "dozovov/account/lumorecords.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "dozovov/core/zxloggerlite.h"
#include "os/programs.h"
#include "os/registry.h"
#include "pages/close/zdrovclosehandler.h"
#include "pages/plugin/zdrovpluginwidget.h"
#include "resourcemanagement/host/zdrovrodiwidgetmgr.h"
#include "util/account/zdrovaccountutil.h"
#include "zrt/dirs.h"
#include "zrt/product.h"
#include "zrt/zcc.h"
#include "zrt/zcmc.h"
#include "zrt/zprocess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

constexpr char LogTag[] = "ZDrovDockPanelCoworkProxy";
constexpr char PanelPreferenceKey[] = "zcoworkdockpanel/usePanelPreference";
constexpr char OmbrelInstalledKey[] = "zcoworkdockpanel/ombrelInstalled";
constexpr char EntryConfigKey[] = "zcoworkdockpanel/dockpanelEntryConfig";
constexpr char ComponentModeKey[] = "dockpanel/CoworkInComponentMode";
constexpr char EntranceSwitch[] = "CoworkDockEntrance";
constexpr char PluginName[] = "zcoworkdockpanel";
constexpr char OmbrelPmFileName[] = "ombrel-pm.exe";
constexpr char OmbrelSandboxFileName[] = "ombrel-sandbox.exe";
constexpr char OmbrelPmKey[] = "HKEY_CURRENT_USER\\Software\\Tolvane\\OmbrelPM";
constexpr char OmbrelPmCliPathValue[] = "CliPath";
constexpr char OmbrelPmOpenCommandKey[] = "HKEY_CURRENT_USER\\Software\\Classes\\ombrelpm\\shell\\open\\command";
constexpr char RestartSource[] = "OmbrelSwitch";

// Set once the installation has been checked or its stored result read; main thread only.
std::optional<bool> ombrelInstalledFlag;

void log(ZxLoggerLite::Level level, const char *operation, const QString &text)
{
    ZxLoggerLite::writeMsg(level, LogTag, QStringLiteral("%1:%2").arg(QLatin1String(operation), text));
}

QString pluginKey(const char *key)
{
    return zrt::zcc::pluginPerfix() + QLatin1String(key);
}

QVariant readGlobal(const char *key, const QVariant &defaultValue)
{
    return zrt::zcc::flushRead(pluginKey(key), defaultValue);
}

void writeGlobal(const char *key, const QVariant &value)
{
    zrt::zcc::flushWrite(pluginKey(key), value);
}

QString cleanPath(const QString &path)
{
    return QDir::fromNativeSeparators(path.trimmed());
}

// A path of the local program passes when it is absolute without parent steps, names the program and exists.
bool isOmbrelPmPath(const QString &path)
{
    if (!ZCoworkDockPanelProxy::isSafeAbsolutePath(path))
        return false;
    const QFileInfo file(cleanPath(path));
    return os::nativeFileName(file.fileName())
                   .compare(os::nativeFileName(QLatin1String(OmbrelPmFileName)), Qt::CaseInsensitive)
               == 0
           && file.isFile();
}

QString registryText(const char *key, const QString &name)
{
    const std::optional<os::Registry> registry = os::Registry::fromPath(QLatin1String(key));
    return registry ? registry->value(name).toString() : QString();
}

} // namespace

ZCoworkDockPanelProxy::ZCoworkDockPanelProxy(QObject *parent)
    : QObject(parent)
{
}

ZCoworkDockPanelProxy *ZCoworkDockPanelProxy::instance()
{
    static QPointer<ZCoworkDockPanelProxy> proxy;
    if (proxy || !drovApp)
        return proxy;
    proxy = new ZCoworkDockPanelProxy(drovApp);
    refreshOmbrelInstalledFlag();
    if (zacctoutsdk::ZAccountSdkProxy *accounts = drovApp->getAccountSDK())
        connect(accounts, &zacctoutsdk::ZAccountSdkProxy::currentAccountChanged, proxy.data(),
                &ZCoworkDockPanelProxy::onUserLoginStatusChange, Qt::UniqueConnection);
    proxy->applyConfigEnabled(proxy->readPanelPreference());
    return proxy;
}

bool ZCoworkDockPanelProxy::isConfigEnabled() const
{
    return m_configEnabled;
}

bool ZCoworkDockPanelProxy::isBtnShow() const
{
    return false;
}

bool ZCoworkDockPanelProxy::isEntryShown() const
{
    return false;
}

bool ZCoworkDockPanelProxy::isCoworkEntranceSupported()
{
    static const bool supported = zrt::zcmc::support(EntranceSwitch);
    return supported;
}

bool ZCoworkDockPanelProxy::isCoworkInComponentMode()
{
    return zrt::zcc::flushRead(QLatin1String(ComponentModeKey), true).toBool();
}

bool ZCoworkDockPanelProxy::readPanelPreference()
{
    if (!isCoworkEntranceSupported() || !ombrelInstalledCached()) {
        writeCoworkEntryConfig(false);
        return false;
    }
    bool preference = readGlobal(PanelPreferenceKey, true).toBool();
    if (m_preferenceOverride)
        preference = *m_preferenceOverride;
    writeCoworkEntryConfig(preference);
    return preference;
}

void ZCoworkDockPanelProxy::onUserLoginStatusChange()
{
    const bool preference = readPanelPreference();
    if (isAccountSwitching())
        return;
    const bool old = m_configEnabled;
    m_configEnabled = preference;
    // The tab bars hide their cowork entry at every change of account.
    emit btnShowChanged(false);
    if (m_configEnabled != old) {
        emit configEnabledChanged(m_configEnabled);
        notifyCoworkConfigChanged(m_configEnabled);
    }
}

void ZCoworkDockPanelProxy::applyConfigEnabled(bool enabled)
{
    if (enabled == m_configEnabled)
        return;
    m_configEnabled = enabled;
    emit configEnabledChanged(enabled);
    notifyCoworkConfigChanged(enabled);
}

void ZCoworkDockPanelProxy::notifyCoworkConfigChanged(bool enabled)
{
    ZDrovCloudSvrProxy *cloud = drovApp ? drovApp->cloudService() : nullptr;
    if (!cloud)
        return;
    ardo::lumo::NotifyActionsMapArg record;
    record.nActionType = 0;
    record.mapArgs = {{"type", "coworkDockPanelConfigChanged"}, {"enabled", enabled ? "true" : "false"}};
    cloud->asynCallEx(QStringLiteral("notifyAllClientActionsMap"), QVariant::fromValue(record));
}

void ZCoworkDockPanelProxy::writeCoworkEntryConfig(bool enabled)
{
    zrt::zcc::WriteOptions options;
    options.userId = currentAccountIdString();
    zrt::zcc::flushWrite(pluginKey(EntryConfigKey), enabled, {}, {}, options);
}

bool ZCoworkDockPanelProxy::ombrelInstalledCached()
{
    if (!ombrelInstalledFlag)
        ombrelInstalledFlag = readGlobal(OmbrelInstalledKey, false).toBool();
    return *ombrelInstalledFlag;
}

void ZCoworkDockPanelProxy::refreshOmbrelInstalledFlag()
{
    const bool installed = !findOmbrelPmPath().isEmpty() || isOmbrelSandboxPresent();
    ombrelInstalledFlag = installed;
    writeGlobal(OmbrelInstalledKey, installed);
    log(ZxLoggerLite::Info, "ZCoworkDockPanelProxy::refreshOmbrelInstalledFlag",
        QStringLiteral("ombrel installed flag refreshed: %1").arg(installed ? "true" : "false"));
}

bool ZCoworkDockPanelProxy::isOmbrelSandboxPresent()
{
    const QString dir = zrt::dirs::resources(PluginName);
    if (dir.isEmpty())
        return false;
    return QFileInfo::exists(QDir(dir).filePath("service/" + os::nativeFileName(OmbrelSandboxFileName)));
}

QString ZCoworkDockPanelProxy::findOmbrelPmPath()
{
    // The local program keeps its sandbox service in the user's data folder; without it the program counts as absent.
    const QString appData = cleanPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    if (appData.isEmpty())
        return {};
    const QString sandbox = cleanPath(QDir(appData).filePath(
        QStringLiteral("OmbrelPM/sandbox/service/%1").arg(os::nativeFileName(OmbrelSandboxFileName))));
    if (!QFileInfo::exists(sandbox))
        return {};

    if (const QString cliPath = registryText(OmbrelPmKey, OmbrelPmCliPathValue); isOmbrelPmPath(cliPath))
        return cleanPath(cliPath);
    const QString program = extractExecutablePath(registryText(OmbrelPmOpenCommandKey, QString()));
    return isOmbrelPmPath(program) ? program : QString();
}

bool ZCoworkDockPanelProxy::isSafeAbsolutePath(const QString &path)
{
    const QString clean = cleanPath(path);
    if (clean.isEmpty() || clean == QLatin1String("..") || clean.startsWith(QLatin1String("../"))
        || clean.endsWith(QLatin1String("/..")) || clean.contains(QLatin1String("/../")))
        return false;
    return !QDir::isRelativePath(clean);
}

QString ZCoworkDockPanelProxy::extractExecutablePath(const QString &command)
{
    QString program = command.trimmed();
    if (program.isEmpty())
        return {};
    if (program.startsWith('"')) {
        const int closing = program.indexOf('"', 1);
        if (closing >= 2)
            program = program.mid(1, closing - 1);
    } else if (const int suffix = program.indexOf(QLatin1String(".exe"), 0, Qt::CaseInsensitive); suffix >= 1) {
        program = program.left(suffix + 4);
    } else if (const int blank = program.indexOf(QRegularExpression(QStringLiteral("\\s"))); blank >= 1) {
        // Programs here have no suffix: the arguments begin after the first blank.
        program = program.left(blank);
    }
    return cleanPath(program);
}

void ZCoworkDockPanelProxy::switchActivePanel(bool toCowork)
{
    ZDrovApplication *app = drovApp;
    if (!app)
        return;
    // A range selection pending in a document forbids the restart; the document tells the user why.
    if (app->isCoworkRunning()) {
        if (app->isSwitchFrom(ZDrovPluginWidget::pageCalq)) {
            const ZDrovRodiWidgetMgr *rodi = app->getRodiWidgetMgr();
            if (rodi && !(rodi->hasSelectRngDlg() && app->IsCanSwitchDocument())
                && app->tipsSelectRngExist(true, false))
                return;
        } else if (app->tipsSelectRngExist(true, app->inAiState())) {
            return;
        }
    }
    if (toCowork && !ombrelInstalledCached()) {
        log(ZxLoggerLite::Warning, "ZCoworkDockPanelProxy::switchActivePanel",
            QStringLiteral("switchActivePanel to cowork but ombrel not installed"));
        return;
    }
    if (ZCoworkDockPanelProxy *proxy = instance())
        proxy->m_preferenceOverride = toCowork;
    writeGlobal(PanelPreferenceKey, toCowork);
    writeCoworkEntryConfig(toCowork && ombrelInstalledCached() && isCoworkEntranceSupported());

    // The choice takes effect in the restarted application.
    auto *close = new ZDrovCloseHandler(app);
    connect(
        close, &ZDrovCloseHandler::finished, close,
        [](bool aborted) {
            if (!aborted)
                launchWithSource(RestartSource);
        },
        Qt::DirectConnection);
    close->run();
}

void ZCoworkDockPanelProxy::launchWithSource(const QString &from)
{
    QStringList arguments;
    if (zrt::product::isIndependentModeEx()) {
        const QString name = QCoreApplication::instance() ? QCoreApplication::applicationName() : QString();
        arguments << '/' + (name.isEmpty() ? QStringLiteral("ardo") : name);
    } else {
        arguments << QStringLiteral("/drovane");
    }
    arguments << "/from=" + from;
    zrt::zsafe::ZProcess::StartDetach(zrt::dirs::compactLaunchExePath(), arguments, QString());
}
