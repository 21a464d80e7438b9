#include "zplugin.h"

#include "dozovov/core/zxloggerlite.h"
#include "zlibraries.h"

ZPlugin::ZPlugin(const QString &name, const QString &folder, QObject *parent)
    : QObject(parent)
    , m_name(name)
    , m_folder(folder)
{
}

ZPlugin::State ZPlugin::state() const
{
    if (ZLibraries::getInstance()->item(m_name))
        return Loaded;
    if (m_loadQueued)
        return Loading;
    return m_failed ? Failed : NotLoaded;
}

ZPlugin::State ZPlugin::load()
{
    if (ZLibraries::getInstance()->item(m_name))
        return Loaded;
    m_failed = !ZLibraries::getInstance()->load(m_name, m_folder);
    if (m_failed) {
        ZxLoggerLite::writeWarning("ZPlugin::load", QStringLiteral("%1 did not load (scene %2.%3, requester %4)")
                                                        .arg(m_name)
                                                        .arg(m_scene)
                                                        .arg(m_subScene)
                                                        .arg(m_requester));
        emit loadFailed();
    } else {
        emit loadSuccess();
    }
    return state();
}

ZPlugin::State ZPlugin::load(unsigned timing, unsigned requester)
{
    m_requester = requester;
    if (timing != LoadInBackground)
        return load();
    if (ZLibraries::getInstance()->item(m_name))
        return Loaded;
    if (!m_loadQueued) {
        m_loadQueued = true;
        QMetaObject::invokeMethod(this, &ZPlugin::loadInBackground, Qt::QueuedConnection);
    }
    return Loading;
}

void ZPlugin::setLoadScene(unsigned scene, unsigned subScene)
{
    m_scene = scene;
    m_subScene = subScene;
}

void ZPlugin::loadInBackground()
{
    m_loadQueued = false;
    load();
}
