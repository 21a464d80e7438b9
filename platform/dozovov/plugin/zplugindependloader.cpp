#include "zplugindependloader.h"

#include "dozovov/core/zxloggerlite.h"
#include "zlibraries.h"
#include "zpluginmanager.h"

ZPluginDependLoader::ZPluginDependLoader(QObject *parent, const QString &name)
    : QObject(parent)
    , m_name(name)
{
}

void ZPluginDependLoader::setCallSource(ZPlugin::CallSource source, ZPlugin::DownloadReason reason)
{
    m_source = source;
    m_reason = reason;
}

ZPlugin::State ZPluginDependLoader::loadByIgnoreFlowControl(ZPlugin::LoadOption option)
{
    if (isLoaded())
        return ZPlugin::Loaded;
    ZPlugin *plugin = installedPlugin();
    const ZPlugin::State state = plugin ? plugin->load() : ZPlugin::NotLoaded;
    if (option == ZPlugin::Load_OnlyLocal)
        return state;
    if (state == ZPlugin::Loaded) {
        emit dependLoadSuccess();
        return state;
    }
    ZxLoggerLite::writeInfo("ZPluginDependLoader::loadByIgnoreFlowControl",
                            QStringLiteral("%1 is not installed and has no download source (source %2, reason %3)")
                                .arg(m_name)
                                .arg(unsigned(m_source))
                                .arg(unsigned(m_reason)));
    QMetaObject::invokeMethod(this, &ZPluginDependLoader::reportFetchFailed, Qt::QueuedConnection);
    return ZPlugin::Loading;
}

bool ZPluginDependLoader::isLoaded() const
{
    return ZLibraries::getInstance()->item(m_name) != nullptr;
}

ZPlugin *ZPluginDependLoader::installedPlugin() const
{
    ZPluginManager *manager = ZPluginManager::getInstance();
    return manager ? manager->getPlugin(m_name) : nullptr;
}

void ZPluginDependLoader::reportFetchFailed()
{
    // The plug-in may have been installed meanwhile.
    if (isLoaded())
        emit dependLoadSuccess();
    else
        emit dependLoadFailed();
}
