/*
 * Loads a panel's plug-in in stages: an optional background fetch, then the installed copy, then
 * the framework's normal load. A plug-in name keeps its dependency loader across calls, held with
 * its state in a record of m_loads. The loader's signals come back to the slots below, which find
 * the record through sender() and pass the outcome on under the plug-in's name. A record therefore
 * has to be in the list before its loader starts.
 */
#include "zdrovpanelpluginloader.h"

#include "diagnostics/trace/zperfscope.h"
#include "dockpanelinfo.h"
#include "dozovov/plugin/zplugin.h"
#include "dozovov/plugin/zpluginconfig.h"
#include "dozovov/plugin/zplugindependloader.h"
#include "dozovov/plugin/zpluginmanager.h"
#include "util/settings/log.h"

namespace {

const QString DependPluginKey = QStringLiteral("dependPlugin");
constexpr unsigned RemoteLoadScene = 7;
constexpr unsigned RemoteLoadSubScene = 5;
constexpr unsigned RemoteLoadRequester = 1;

// Looks the plug-in up again when the result arrives, so the path is the one known then; without a
// manager or a plug-in it is logged as empty.
void logRemoteLoad(const QString &pluginName, bool success)
{
    ZPluginManager *manager = ZPluginManager::getInstance();
    ZPlugin *plugin = manager ? manager->getPlugin(pluginName) : nullptr;
    const QString path = plugin ? plugin->localPath() : QString();
    const QString text = success ? QStringLiteral("load %1 success, plugin path: %2 ")
                                 : QStringLiteral("load %1 failed, plugin path: %2 ");
    // The two-string arg() fills both markers in one pass, so a "%2" inside the name is not taken
    // for a marker.
    writeLogInfo(text.arg(pluginName, path), QStringLiteral("ZDrovPanelPluginLoader::tryLoadRemotePlugin"));
}

} // namespace

ZDrovPanelPluginLoader::ZDrovPanelPluginLoader(QObject *parent)
    : QObject(parent)
{
}

ZDrovPanelPluginLoader::~ZDrovPanelPluginLoader() = default;

bool ZDrovPanelPluginLoader::loadPanelPlugin(const QString &pluginId, const QString &pluginName,
                                             const QVariantMap &extraParams)
{
    if (pluginId.isEmpty() || pluginName.isEmpty())
        return false;
    const ZPerfScope perf("ZDrovPanelPluginLoader::loadPanelPlugin");
    const QString scope = QStringLiteral("ZDrovPanelPluginLoader::loadPanelPlugin");
    if (extraParams.value(DependPluginKey, false).toBool())
        tryLoadRemotePlugin(pluginName);

    // A repeated call for the same name reuses its loader: a second one would add another record
    // and report each outcome twice. A record whose loader is gone is passed over, and a new pair
    // is made.
    ZPluginDependLoader *loader = nullptr;
    for (const QSharedPointer<DockPluginInfo> &record : qAsConst(m_loads)) {
        if (record->pluginName == pluginName && record->dependLoader) {
            loader = static_cast<ZPluginDependLoader *>(record->dependLoader.data());
            break;
        }
    }
    if (!loader) {
        loader = new ZPluginDependLoader(this, pluginName);
        loader->setCallSource(ZPlugin::CallSource_DockPanel, ZPlugin::DownloadReason_Dependency);
        connect(loader, &ZPluginDependLoader::dependLoadSuccess, this, &ZDrovPanelPluginLoader::onPluginLoadSuccess);
        connect(loader, &ZPluginDependLoader::dependLoadFailed, this, &ZDrovPanelPluginLoader::onPluginLoadFailed);
        connect(loader, &ZPluginDependLoader::dependLoadProgress, this, &ZDrovPanelPluginLoader::onPluginLoadProgress);
        // The record goes into the list before any load call, because a signal sent during that
        // call is matched to its record by recordOf().
        auto record = QSharedPointer<DockPluginInfo>::create();
        record->pluginId = pluginId;
        record->pluginName = pluginName;
        record->dependLoader = loader;
        m_loads.append(record);
    }

    if (loader->loadByIgnoreFlowControl(ZPlugin::Load_OnlyLocal) == ZPlugin::Loaded) {
        writeLogInfo(QStringLiteral("plugin: %1 Load_OnlyLocal loaded").arg(pluginName), scope);
        emit pluginLoadFinished(pluginName, true);
        return true;
    }
    // The returned state is not used here; isLoaded() and the record decide.
    loader->loadByIgnoreFlowControl(ZPlugin::Load_Normal);
    if (loader->isLoaded()) {
        writeLogInfo(QStringLiteral("plugin: %1 Load_Normal loaded").arg(pluginName), scope);
        emit pluginLoadFinished(pluginName, true);
        return true;
    }
    // The success may have been reported while the framework's call ran.
    const QSharedPointer<DockPluginInfo> record = recordOf(loader);
    // False covers both a failure and a load still under way; for the latter the slots report the
    // outcome later.
    return record && record->status == DockPluginInfo::Loaded;
}

void ZDrovPanelPluginLoader::tryLoadRemotePlugin(const QString &pluginName)
{
    QString path;
    // A fetch makes sense only for a plug-in that is configured and not yet present; hasPlugin()
    // needs the path argument, but its value is not used.
    if (!zpluginconfig::isPluginConfiged(pluginName, QString()) || zpluginconfig::hasPlugin(pluginName, path, QString())
        || !ZPluginManager::getInstance())
        return;
    ZPlugin *plugin = ZPluginManager::getInstance()->getPlugin(pluginName);
    if (!plugin)
        return;
    plugin->setLoadScene(RemoteLoadScene, RemoteLoadSubScene);
    // Any state but Loading means that there is no background fetch whose end could be logged.
    if (plugin->load(ZPlugin::LoadInBackground, RemoteLoadRequester) != ZPlugin::Loading)
        return;
    // The owner hears of the plug-in through the dependency loader alone; these only log, once for each plug-in.
    if (m_remoteLoads.contains(pluginName))
        return;
    // Qt::UniqueConnection does not work with lambdas, so this set keeps a repeated call from
    // logging each result twice.
    m_remoteLoads.insert(pluginName);
    connect(plugin, &ZPlugin::loadSuccess, this, [pluginName] { logRemoteLoad(pluginName, true); });
    connect(plugin, &ZPlugin::loadFailed, this, [pluginName] { logRemoteLoad(pluginName, false); });
}

void ZDrovPanelPluginLoader::onPluginLoadFailed()
{
    // sender() names the loader only while its signal is being delivered, so a direct call of the
    // slot finds no record and does nothing.
    const QSharedPointer<DockPluginInfo> record = recordOf(qobject_cast<ZPluginDependLoader *>(sender()));
    if (!record)
        return;
    emit pluginLoadFinished(record->pluginName, false);
    writeLogInfo(QStringLiteral("plugin load failed, plugin: %1").arg(record->pluginName),
                 QStringLiteral("ZDrovPanelPluginLoader::onPluginLoadFailed"));
}

void ZDrovPanelPluginLoader::onPluginLoadSuccess()
{
    const QSharedPointer<DockPluginInfo> record = recordOf(qobject_cast<ZPluginDependLoader *>(sender()));
    if (!record)
        return;
    // Set before the signal goes out, and read by loadPanelPlugin() when the success arrives
    // during its own load call.
    record->status = DockPluginInfo::Loaded;
    emit pluginLoadFinished(record->pluginName, true);
    writeLogInfo(QStringLiteral("plugin load success, plugin: %1").arg(record->pluginName),
                 QStringLiteral("ZDrovPanelPluginLoader::onPluginLoadSuccess"));
}

void ZDrovPanelPluginLoader::onPluginLoadProgress(double progress)
{
    if (const QSharedPointer<DockPluginInfo> record = recordOf(qobject_cast<ZPluginDependLoader *>(sender())))
        emit loadProgress(record->pluginName, progress);
}

QSharedPointer<DockPluginInfo> ZDrovPanelPluginLoader::recordOf(const QObject *dependLoader) const
{
    // A record whose loader has been destroyed holds null, so a null argument would match it by
    // mistake.
    if (!dependLoader)
        return {};
    for (const QSharedPointer<DockPluginInfo> &record : m_loads) {
        if (record->dependLoader == dependLoader)
            return record;
    }
    return {};
}
