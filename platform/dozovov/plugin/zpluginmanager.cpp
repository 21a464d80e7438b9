#include "zpluginmanager.h"

#include "dozovov/core/applicationsingleton.h"
#include "zplugin.h"
#include "zpluginconfig.h"
#include "zrt/dirs.h"
#include "zrt/settings.h"

#include <QFileInfo>

ZPluginManager::ZPluginManager()
{
    QMetaObject::invokeMethod(this, &ZPluginManager::finishLoading, Qt::QueuedConnection);
}

ZPluginManager *ZPluginManager::getInstance()
{
    return dozovov::applicationSingleton<ZPluginManager>([] { return new ZPluginManager; });
}

ZPlugin *ZPluginManager::getPlugin(const QString &name)
{
    QString folder;
    if (!m_plugins.contains(name) && zpluginconfig::hasPlugin(name, folder))
        m_plugins.insert(name, new ZPlugin(name, folder, this));
    return m_plugins.value(name);
}

bool ZPluginManager::runPlugin(const QString &name, const QVariantMap &parameters)
{
    ZPlugin *plugin = getPlugin(name);
    if (!plugin)
        return false;
    plugin->setRunContext(parameters);
    return plugin->load() == ZPlugin::Loaded;
}

QVariant ZPluginManager::queryPluginCurrentAttr(const QString &name, const QString &attribute)
{
    if (attribute.isEmpty() || !getPlugin(name))
        return {};
    return zrt::ZPluginsSettings().value(name + '/' + attribute);
}

QString ZPluginManager::getPluginPath(const QString &name) const
{
    return zpluginconfig::getPluginPath(name);
}

QString ZPluginManager::getPluginFrameworkPath(const QString &name, bool installedOnly) const
{
    if (name.isEmpty() || name.contains('/') || name.contains('\\') || name.startsWith('.'))
        return {};
    // A plug-in of the frameworks has a folder of its own among their add-ons.
    const QString folder = zrt::dirs::frameworks() + zrt::dirs::getPathFlattening("/addons") + '/' + name;
    if (installedOnly && !QFileInfo::exists(folder + '/' + zrt::getLibFileName(name)))
        return {};
    return folder;
}

void ZPluginManager::finishLoading()
{
    m_loadFinished = true;
    emit loadFinished();
    if (m_autoLoadRunner)
        loadRunner();
}

void ZPluginManager::loadRunner()
{
    if (m_runnerLoadFinished)
        return;
    if (ZPlugin *runner = getPlugin("zpluginrunner"))
        runner->load();
    m_runnerLoadFinished = true;
    emit runnerLoadFinished();
}

void ZPluginManager::registerPluginInstanceObject(const QString &name, QObject *object)
{
    if (ZPluginManager *manager = getInstance()) {
        manager->m_instanceObjects.insert(name, object);
        emit manager->pluginInstanceObjectRegisted(name);
    }
}

QObject *ZPluginManager::getPluginInstanceObject(const QString &name)
{
    const ZPluginManager *manager = getInstance();
    return manager ? manager->m_instanceObjects.value(name).data() : nullptr;
}
