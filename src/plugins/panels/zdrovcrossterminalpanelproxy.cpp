#include "zdrovcrossterminalpanelproxy.h"

#include "app/zdrovapplication.h"
#include "dozovov/app/zcoreapplication.h"
#include "dozovov/core/jsonhelper.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/plugin/zlibraries.h"
#include "dozovov/plugin/zpluginconfig.h"
#include "dozovov/plugin/zpluginmanager.h"
#include "dozovov/remote/zlantrel.h"
#include "dozovov/widgets/zlitebutton.h"
#include "mainwindow/zdrovmainwindow.h"
#include "proxywidgetcontroller.h"
#include "util/settings/log.h"
#include "util/settings/zdrovutils.h"
#include "zrt/dirs.h"
#include "zrt/settings.h"
#include "zrt/zcc.h"
#include "zrt/zcmc.h"

#include <QDir>
#include <QFileInfo>
#include <QRect>
#include <QWidget>

#include <cmath>

namespace {

constexpr char LogTag[] = "crossterminalpanel";
constexpr char WorkAreaModule[] = "zdrovworkarea";
constexpr char TabManagerPlugin[] = "zwebintegratedpanel";
constexpr char PanelManagerName[] = "__ZDrovCrossTerminalPanelManager__";
constexpr char SoftBusManagerName[] = "__SoftBusCenterManager__";
constexpr char NavEntryProperty[] = "navEntrySoftbusHandler";
constexpr char StoredConfigKey[] = "ardooffice/plugins/zdrovworkarea/crossTerminalPanelConfig";

// The remote feature configuration: its project, and the groups that this proxy reads or watches.
constexpr qint64 RemoteProject = 60;
constexpr qint64 NewCrossPanelGroup = 50236;
constexpr qint64 PanelConfigGroup = 69543;
constexpr qint64 LegacyWatchGroup = 42929;
constexpr char NewCrossPanelSwitch[] = "switchNewCrossV2";
// JSON numbers carry no tolerance of their own; one that lies this close above an integer counts as that integer.
constexpr double IntegerTolerance = 1e-6;

constexpr char EntranceVisibleKey[] = "crossTerminalEntranceVisible";
constexpr char DelaySwitch[] = "DelayUpdateCrossTerminalPanelEntry";

// The keys that the edition's own switches fill when "CrossTerminalPanelOemConfig" is on, in this order.
struct OemKey
{
    const char *key;
    const char *productSwitch;
};
constexpr OemKey OemKeys[] = {
    {"enabled", "CrossTerminalPanel"},
    {"newOpenTabManagerPanel", "OpenTabManagerPanel"},
    {"residualMMapEnabledV2", "ResidualMMap"},
    {"workareaMMapEnabled", "WorkareaMMap"},
    {"residualSettingSaveEnabled", "ResidualCfgSave"},
    {"residualItemDeleteEnabled", "ResidualCfgDelete"},
    {"residualItemOptimizeEnabled", "ResidualCfgOptimize"},
    {"residualDeleteShelllessModeEnabled", "ResidualCfgDelShelllessMode"},
};

constexpr int DefaultAsyncFlushLockTimeoutMs = 2000;

QString qualified(const char *operation)
{
    return QStringLiteral("ZDrovCrossTerminalPanelProxy::") + QLatin1String(operation);
}

void logInfo(const char *operation, const QString &format)
{
    ZxLoggerLite::writeInfo(LogTag, format.arg(qualified(operation)));
}

void logError(const char *operation, const QString &format)
{
    ZxLoggerLite::writeError(LogTag, format.arg(qualified(operation)));
}

QString flag(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

bool support(const char *name)
{
    return zrt::zcmc::support(QLatin1String(name));
}

QVariant pluginSetting(const char *name, const QVariant &defaultValue)
{
    zrt::ZPluginsSettings settings;
    settings.beginGroup(WorkAreaModule);
    return settings.value(QLatin1String(name), defaultValue);
}

bool waitsForPluginManager()
{
    return ZDrovUtils::isDelayUpdateCrossTerminalEntry() && support(DelaySwitch);
}

// The items of the first configuration of a remote group; empty when the client, the group or the items are missing.
QJsonObject remoteItems(qint64 group)
{
    ZLantrel *client = ZLantrel::getInstance();
    if (!client)
        return {};
    const ZLantrelDataPtr data = client->getData(RemoteProject, group);
    if (!data || !data->isValid())
        return {};
    return data->items();
}

bool storedEntranceVisible()
{
    static const bool visible = [] {
        const bool value = pluginSetting(EntranceVisibleKey, true).toBool();
        logInfo("isCrossTerminalAvailable", QStringLiteral("%1, bEntranceVisibleInReg = %2").arg("%1", flag(value)));
        return value;
    }();
    return visible;
}

// The tab-manager check runs once per process; its answer is kept in the proxy.
bool g_supportCheckDone = false;
bool g_watchesAdded = false;

} // namespace

ZDrovCrossTerminalPanelProxy::ZDrovCrossTerminalPanelProxy(QObject *parent)
    : QObject(parent)
{
    if (ZLantrel *client = ZLantrel::getInstance())
        client->addWatch(NewCrossPanelGroup, this, &ZDrovCrossTerminalPanelProxy::onWatchVornNotify);
    m_newCrossPanel = getSwitch(NewCrossPanelGroup, NewCrossPanelSwitch);
    m_crossTerminalPanelConfig = getCrossTerminalPanelConfig();
    if (m_newCrossPanel) {
        auto *controller = new ProxyWidgetController(this);
        m_widgetController = controller;
        if (QCoreApplication *app = QCoreApplication::instance())
            app->setProperty(NavEntryProperty, QVariant::fromValue<QObject *>(this));
    }
    writeLogInfo(QStringLiteral("crossTerminalPanelConfig: %1")
                     .arg(JsonHelper::convertVariantToString(m_crossTerminalPanelConfig)),
                 QStringLiteral("ZDrovCrossTerminalPanelProxy::ZDrovCrossTerminalPanelProxy"));
}

ZDrovCrossTerminalPanelProxy *ZDrovCrossTerminalPanelProxy::instance()
{
    static ZDrovCrossTerminalPanelProxy *const proxy = new ZDrovCrossTerminalPanelProxy(QCoreApplication::instance());
    return proxy;
}

bool ZDrovCrossTerminalPanelProxy::isCrossTerminalEntryVisible() const
{
    return isCrossTerminalAvailable();
}

void ZDrovCrossTerminalPanelProxy::onTrigger(QWidget *widget, const QVariantMap &params)
{
    popupPanel(0, widget, params.value(QStringLiteral("source")).toString(), params);
}

bool ZDrovCrossTerminalPanelProxy::checkValid()
{
    return false;
}

bool ZDrovCrossTerminalPanelProxy::isCrossTerminalAvailable() const
{
    if (zrt::zcmc::boolValue(QStringLiteral("CrossTerminalPanel"), QStringLiteral("checkOnlineParams"))
        || support("CrossTerminalPanel"))
        return m_crossTerminalPanelConfig.value(QStringLiteral("enabled"), false).toBool();
    return storedEntranceVisible();
}

bool ZDrovCrossTerminalPanelProxy::isOpenTabManagerPanelEnabled() const
{
    return isCrossTerminalAvailable()
           && m_crossTerminalPanelConfig.value(QStringLiteral("newOpenTabManagerPanel"), true).toBool()
           && isSupportOpenTabManagerPanelPopup();
}

bool ZDrovCrossTerminalPanelProxy::isDelayLoadWorkareaManager() const
{
    return waitsForPluginManager() && !m_pluginMgrLoadedFinished;
}

bool ZDrovCrossTerminalPanelProxy::isResidualMMapEnabled() const
{
    return getCrossTerminalPanelConfigValue(QStringLiteral("residualMMapEnabledV2"), false).toBool();
}

bool ZDrovCrossTerminalPanelProxy::isWorkareaMMapEnabled() const
{
    return getCrossTerminalPanelConfigValue(QStringLiteral("workareaMMapEnabled"), false).toBool();
}

bool ZDrovCrossTerminalPanelProxy::isAsyncFlushEnabled() const
{
    return getCrossTerminalPanelConfigValue(QStringLiteral("asyncFlushEnabled"), false).toBool();
}

int ZDrovCrossTerminalPanelProxy::asyncFlushLockTimeoutMs() const
{
    return getCrossTerminalPanelConfigValue(QStringLiteral("asyncFlushLockTimeoutMs"), DefaultAsyncFlushLockTimeoutMs)
        .toInt();
}

QVariant ZDrovCrossTerminalPanelProxy::getCrossTerminalPanelConfigValue(const QString &key,
                                                                        const QVariant &defaultValue) const
{
    if (key.isEmpty())
        return {};
    return m_crossTerminalPanelConfig.value(key, defaultValue);
}

void ZDrovCrossTerminalPanelProxy::addWatchVornNotify()
{
    if (g_watchesAdded)
        return;
    ZLantrel *client = ZLantrel::getInstance();
    if (!client)
        return;
    client->addWatch(LegacyWatchGroup, this, &ZDrovCrossTerminalPanelProxy::onWatchVornNotify);
    client->addWatch(RemoteProject, NewCrossPanelGroup, this, &ZDrovCrossTerminalPanelProxy::onWatchVornNotify);
    client->addWatch(RemoteProject, PanelConfigGroup, this, &ZDrovCrossTerminalPanelProxy::onWatchVornNotify);
    g_watchesAdded = true;
}

QObject *ZDrovCrossTerminalPanelProxy::popupCrossTerminalPanel(QWidget *parent, const QRect &rect,
                                                               const QString &source, const QVariantMap &params)
{
    if (!m_inited)
        init();
    if (!m_crossTerminalPanelImpl) {
        logError("popupCrossTerminalPanel", QStringLiteral("%1, m_crossTerminalPanelImpl is nullptr"));
        return nullptr;
    }
    QObject *panel = nullptr;
    QMetaObject::invokeMethod(m_crossTerminalPanelImpl, "popupCrossTerminalPanel", Q_RETURN_ARG(QObject *, panel),
                              Q_ARG(QWidget *, parent), Q_ARG(QRect, rect), Q_ARG(QString, source),
                              Q_ARG(QVariantMap, params));
    return panel;
}

void ZDrovCrossTerminalPanelProxy::hideCrossTerminalPanel()
{
    if (!m_inited)
        init();
    if (!m_crossTerminalPanelImpl) {
        logError("hideCrossTerminalPanel", QStringLiteral("%1, m_crossTerminalPanelImpl is nullptr"));
        return;
    }
    QMetaObject::invokeMethod(m_crossTerminalPanelImpl, "hideCrossTerminalPanel");
}

void ZDrovCrossTerminalPanelProxy::popupPanel(int type, QWidget *anchor, const QString &source,
                                              const QVariantMap &params)
{
    if (!anchor)
        return;
    if (!m_inited)
        init();
    if (!m_softBusCenterManager)
        return;
    const QRect rect(anchor->mapToGlobal(QPoint()), anchor->size());
    QMetaObject::invokeMethod(m_softBusCenterManager, "popup", Q_ARG(int, type), Q_ARG(QWidget *, anchor),
                              Q_ARG(QRect, rect), Q_ARG(QString, source), Q_ARG(QVariantMap, params));
}

bool ZDrovCrossTerminalPanelProxy::attachNewCrossWidgetIfNeed(ZLiteButton *button)
{
    if (!m_newCrossPanel || !m_widgetController)
        return false;
    m_widgetController->attachOrDelay(ZDrovApplication::findRelativeDrovMainWindow(button), button);
    return true;
}

void ZDrovCrossTerminalPanelProxy::responsePluginMangerLoadFinished()
{
    ZPluginManager *plugins = zcoreApp ? zcoreApp->getPluginMgr() : nullptr;
    if (plugins) {
        m_pluginMgrLoadedFinished = true;
        m_supportTabMgrPanel = plugins->getPlugin(TabManagerPlugin) != nullptr;
    }
    emit sigCrossTerminalPanelEntryUpdated(m_supportTabMgrPanel);
    logInfo("responsePluginMangerLoadFinished",
            QStringLiteral("%1, zwebintegratedpanel loadedFinished: %2, isSupportTabMgrPanel: %3")
                .arg("%1", flag(m_pluginMgrLoadedFinished), flag(m_supportTabMgrPanel)));
}

void ZDrovCrossTerminalPanelProxy::onWatchVornNotify(qint64, qint64 id)
{
    if (id == NewCrossPanelGroup) {
        bool value = false;
        getSwitchFromVorn(NewCrossPanelGroup, NewCrossPanelSwitch, value);
        zrt::ZPluginsSettings settings;
        settings.beginGroup(WorkAreaModule);
        settings.setValue(NewCrossPanelSwitch, value);
    } else if (id == PanelConfigGroup) {
        QVariantMap config;
        getSwitchConfigMapFromVorn(PanelConfigGroup, config);
        setCrossTerminalPanelConfig(config);
        if (!config.isEmpty() && config != m_crossTerminalPanelConfig) {
            m_crossTerminalPanelConfig = config;
            emit sigCrossTerminalPanelConfigUpdated();
        }
    }
}

void ZDrovCrossTerminalPanelProxy::init()
{
    if (m_inited || !isCrossTerminalAvailable())
        return;
    if (waitsForPluginManager() && !m_pluginMgrLoadedFinished) {
        logInfo("init",
                QStringLiteral("%1, isDelayLoadWorkareaManager, bPluginMgrLoadedFinished: %2 return, delay init")
                    .arg("%1", flag(false)));
        return;
    }
    if (!loadDll()) {
        logError("init", QStringLiteral("%1, Plugin failed to load!"));
        return;
    }
    addWatchVornNotify();
    registerCrossTerminalPanelImpl();
    registerSoftbusManagerImpl();
    setFlagToSoftBusCenterManager();
    m_inited = true;
    if (m_widgetController)
        m_widgetController->attachDelayedWidgets();
}

bool ZDrovCrossTerminalPanelProxy::loadDll()
{
    ZLibraries *libraries = zcoreApp ? zcoreApp->libraries() : nullptr;
    ZPluginManager *plugins = ZPluginManager::getInstance();
    if (!plugins || !libraries) {
        logError("loadDll", QStringLiteral("%1, load plugin filed!"));
        return false;
    }
    const QString path = plugins->getPluginPath(WorkAreaModule);
    if (path.isEmpty()) {
        logError("loadDll", QStringLiteral("%1, plugin path is empty!"));
        return false;
    }
    return libraries->load(WorkAreaModule, path);
}

void ZDrovCrossTerminalPanelProxy::registerCrossTerminalPanelImpl()
{
    constexpr char Operation[] = "registerCrossTerminalPanelImpl";
    ZLibraries *libraries = zcoreApp ? zcoreApp->libraries() : nullptr;
    if (!libraries) {
        logError(Operation, QStringLiteral("%1, drovApp or ZLibrary is nullptr"));
        return;
    }
    if (!libraries->item(WorkAreaModule)) {
        logError(Operation, QStringLiteral("%1, QLibrary of zdrovworkarea.dll is nullptr"));
        return;
    }
    auto *entry = libraries->resolve<void()>(WorkAreaModule, "RegisterCrossTerminalPanelImpl");
    if (!entry) {
        logError(Operation, QStringLiteral("%1, createImpl function pointer is nullptr"));
        emit sigCrossTerminalPanelInitFailed();
        return;
    }
    entry();
    m_crossTerminalPanelImpl = ZPluginManager::getPluginInstanceObject(PanelManagerName);
    if (m_crossTerminalPanelImpl)
        connect(m_crossTerminalPanelImpl, SIGNAL(sigDeviceTagsCountChanged(int)), this,
                SIGNAL(sigDeviceTagsCountChanged(int)));
}

QPointer<QObject> ZDrovCrossTerminalPanelProxy::registerManagerImpl(const char *registerFunction,
                                                                    const char *managerName)
{
    constexpr char Operation[] = "registerManagerImpl";
    ZLibraries *libraries = zcoreApp ? zcoreApp->libraries() : nullptr;
    if (!libraries) {
        logError(Operation, QStringLiteral("%1, drovApp or ZLibrary is nullptr"));
        return {};
    }
    if (!libraries->item(WorkAreaModule)) {
        logError(Operation, QStringLiteral("%1, QLibrary of zdrovworkarea.dll is nullptr"));
        return {};
    }
    auto *entry = libraries->resolve<void()>(WorkAreaModule, registerFunction);
    if (!entry) {
        logError(Operation,
                 QStringLiteral("%1, %2 function pointer is nullptr").arg("%1", QLatin1String(registerFunction)));
        return {};
    }
    entry();
    return ZPluginManager::getPluginInstanceObject(QLatin1String(managerName));
}

void ZDrovCrossTerminalPanelProxy::registerSoftbusManagerImpl()
{
    m_softBusCenterManager = registerManagerImpl("RegisterSoftbusCenterManagerImpl", SoftBusManagerName);
}

void ZDrovCrossTerminalPanelProxy::setFlagToSoftBusCenterManager()
{
    if (!m_softBusCenterManager)
        return;
    const QVariantMap flags{{QStringLiteral("newCrossPanel"), m_newCrossPanel}};
    QMetaObject::invokeMethod(m_softBusCenterManager, "setFlags", Q_ARG(QVariantMap, flags));
}

QWidget *ZDrovCrossTerminalPanelProxy::getAttachWidget(QWidget *widget, int type)
{
    if (!m_inited)
        init();
    if (!m_softBusCenterManager)
        return nullptr;
    QObject *mainWindow = ZDrovApplication::findRelativeDrovMainWindow(widget);
    QWidget *attached = nullptr;
    QMetaObject::invokeMethod(m_softBusCenterManager, "getAttachWidget", Q_RETURN_ARG(QWidget *, attached),
                              Q_ARG(QObject *, mainWindow), Q_ARG(int, type));
    return attached;
}

QVariantMap ZDrovCrossTerminalPanelProxy::getCrossTerminalPanelConfig() const
{
    static const QVariantMap initial = [] {
        const bool oem = support("CrossTerminalPanelOemConfig");
        QVariantMap config;
        if (oem) {
            for (const OemKey &row : OemKeys)
                config.insert(QLatin1String(row.key), support(row.productSwitch));
        }
        if (!oem && !support("CrossTerminalPanelOnlineParamConfig"))
            return zrt::zcc::flushRead(StoredConfigKey, QVariantMap()).toMap();
        return config;
    }();
    return initial;
}

void ZDrovCrossTerminalPanelProxy::setCrossTerminalPanelConfig(const QVariantMap &config)
{
    if (config.isEmpty())
        return;
    const QString context = QStringLiteral("ZDrovCrossTerminalPanelProxy::setCrossTerminalPanelConfig");
    const QString text = JsonHelper::convertVariantToString(config);
    if (config == m_crossTerminalPanelConfig) {
        writeLogInfo(QStringLiteral("updateCrossTerminalPanelConfig configInfo: %1 is not changed!").arg(text),
                     context);
        return;
    }
    zrt::zcc::flushWrite(StoredConfigKey, config, [](bool ok, const QString &, const QVariant &, const QVariantMap &) {
        writeLogInfo(QStringLiteral("zrt::zcc::flushWrite,  zdrovworkarea::configInfo callback-result: %2")
                         .replace(QLatin1String("%2"), flag(ok)),
                     QStringLiteral("ZDrovCrossTerminalPanelProxy::setCrossTerminalPanelConfig::flushWriteCallback"));
    });
    writeLogInfo(QStringLiteral("updateCrossTerminalPanelConfig configInfo: %1").arg(text), context);
}

bool ZDrovCrossTerminalPanelProxy::getSwitch(int id, const char *name)
{
    bool value = false;
    if (getSwitchFromVorn(id, name, value))
        return value;
    return pluginSetting(name, true).toBool();
}

bool ZDrovCrossTerminalPanelProxy::getSwitchFromVorn(int id, const char *name, bool &value)
{
    const QJsonValue item = remoteItems(id).value(QLatin1String(name));
    if (!item.isBool())
        return false;
    value = item.toBool();
    return true;
}

bool ZDrovCrossTerminalPanelProxy::getSwitchConfigMapFromVorn(int id, QVariantMap &out)
{
    const QJsonObject items = remoteItems(id);
    if (items.isEmpty())
        return false;
    for (auto item = items.begin(); item != items.end(); ++item) {
        if (item.key().isEmpty())
            continue;
        if (item->isBool()) {
            out.insert(item.key(), item->toBool());
        } else if (item->isDouble()) {
            const double number = item->toDouble();
            if (std::abs(number - std::trunc(number)) < IntegerTolerance)
                out.insert(item.key(), qint64(std::llround(number)));
        }
    }
    return !out.isEmpty();
}

bool ZDrovCrossTerminalPanelProxy::isSupportOpenTabManagerPanelPopup() const
{
    if (g_supportCheckDone)
        return m_supportTabMgrPanel;
    g_supportCheckDone = true;
    m_supportTabMgrPanel = [this] {
        constexpr char Operation[] = "isSupportOpenTabManagerPanelPopup";
        ZPluginManager *plugins = zcoreApp ? zcoreApp->getPluginMgr() : nullptr;
        if (!plugins)
            return false;
        const QString folder = zpluginconfig::getPluginPath(WorkAreaModule, {});
        const QString file = zrt::getLibFileName(WorkAreaModule);
        if (folder.isEmpty() || !QFileInfo::exists(folder + QDir::separator() + file)) {
            logError(Operation, QStringLiteral("%1, zdrovworkarea plugin is nullptr"));
            return false;
        }
        if (waitsForPluginManager()) {
            m_pluginMgrLoadedFinished = plugins->isLoadFinished();
            if (!m_pluginMgrLoadedFinished) {
                auto *self = const_cast<ZDrovCrossTerminalPanelProxy *>(this);
                const bool connected =
                    connect(plugins, &ZPluginManager::loadFinished, self,
                            &ZDrovCrossTerminalPanelProxy::responsePluginMangerLoadFinished, Qt::UniqueConnection);
                logInfo(Operation, QStringLiteral("%1, ZPluginManager is not load finished, wait load, connected: %2")
                                       .arg("%1", flag(connected)));
            }
            logInfo(Operation, QStringLiteral("%1, DelayUpdateCrossTerminalPanelEntry, bPluginMgrLoadedFinished: %2")
                                   .arg("%1", flag(m_pluginMgrLoadedFinished)));
        }
        if (!plugins->getPlugin(TabManagerPlugin)) {
            logError(Operation, QStringLiteral("%1, zwebintegratedpanel plugin is nullptr"));
            return false;
        }
        return true;
    }();
    return m_supportTabMgrPanel;
}
