/*
 * Follows one named plug-in object through a guarded pointer, which turns null by itself when the
 * object is destroyed. The first lookup waits for the event loop; it takes an object that is
 * already registered and then listens for further registrations, which go through the same slot.
 */
#include "zpluginapiobjbase.h"

#include "dozovov/plugin/zpluginmanager.h"

#include <QTimer>

ZPluginApiObjBase::ZPluginApiObjBase(QObject *parent, const QString &apiObjName)
    : QObject(parent)
    , m_apiObjName(apiObjName)
{
}

ZPluginApiObjBase::~ZPluginApiObjBase()
{
    m_apiObj.clear();
}

void ZPluginApiObjBase::updateApiInstanceObjLater()
{
    QTimer::singleShot(0, this, &ZPluginApiObjBase::onUpdateApiInstanceObj);
}

void ZPluginApiObjBase::onAppAboutToQuit() {}

void ZPluginApiObjBase::onUpdateApiInstanceObj()
{
    initApiInstanceObj();
}

void ZPluginApiObjBase::initApiInstanceObj()
{
    ZPluginManager *manager = ZPluginManager::getInstance();
    if (!manager)
        return;
    if (ZPluginManager::getPluginInstanceObject(m_apiObjName))
        onPluginInstanceObjectRegisted(m_apiObjName);
    // The plug-in may register its object while it is being set up: a queued notice finds it complete.
    connect(manager, &ZPluginManager::pluginInstanceObjectRegisted, this,
            &ZPluginApiObjBase::onPluginInstanceObjectRegisted, Qt::QueuedConnection);
}

void ZPluginApiObjBase::onPluginInstanceObjectRegisted(const QString &name)
{
    if (name != m_apiObjName)
        return;
    QObject *object = ZPluginManager::getPluginInstanceObject(name);
    if (!object) {
        m_apiObj.clear();
        return;
    }
    // A second notice of the object already held must not attach it again, or the derived proxy
    // would connect to it twice.
    if (m_apiObj == object)
        return;
    m_apiObj = object;
    onApiObjAttached();
    emit apiObjInit();
}

void ZPluginApiObjBase::uninitApiInstanceObj()
{
    // Called while the pointer is still set, so that the derived proxy can reach the object
    // through apiObj() to disconnect.
    onApiObjDetached();
    m_apiObj.clear();
}

void ZPluginApiObjBase::onApiObjDetached() {}
