#include "zdrovcefpreload.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/app/izappidlesvr.h"
#include "dozovov/plugin/zlibraries.h"
#include "mainwindow/zdrovmainwindow.h"
#include "startup/core/zdrovstartup.h"
#include "zrt/dirs.h"
#include "zrt/zcmc.h"

namespace {

constexpr char RegistryName[] = "zdrovcefpreload";
constexpr char LibraryName[] = "zcefpreload";
constexpr char PlexaContainer[] = "plexaPagePreCreateBrowser";
constexpr char CloudDocsContainer[] = "cloudDocsPreCreateBrowser";

using CreateContainer = void(const QString &);

// Loaded in every main window's constructor, so a module that is not installed must cost no more than a look.
zrt::zsafe::ZLibrary *loadModule()
{
    ZLibraries *libraries = ZLibraries::getInstance();
    if (zrt::zsafe::ZLibrary *loaded = libraries->item(RegistryName))
        return loaded;
    if (!zrt::hasLibrary(LibraryName))
        return nullptr;
    const QString folder =
        zrt::dirs::frameworks() + zrt::dirs::getPathFlattening(QStringLiteral("/addons/%1").arg(LibraryName));
    if (!libraries->loadPluginByDllName(RegistryName, LibraryName, folder))
        return nullptr;
    return libraries->item(RegistryName);
}

} // namespace

ZDrovCefPreload::ZDrovCefPreload(QObject *parent)
    : QObject(parent)
    , m_library(loadModule())
{
    if (drovApp)
        connect(drovApp, &ZDrovApplication::firstMainwindowShown, this, &ZDrovCefPreload::onFirstMainwindowShown);
}

bool ZDrovCefPreload::event(QEvent *event)
{
    if (event->type() == ZIdleEvent::EventType) {
        if (IZAppIdleSvr *idle = drovApp ? drovApp->idleSvr() : nullptr)
            idle->unregisterItem(this);
        startCefPreload();
        startPlexaCefPreload();
    }
    return QObject::event(event);
}

void ZDrovCefPreload::onFirstMainwindowShown()
{
    IZAppIdleSvr *idle = drovApp ? drovApp->idleSvr() : nullptr;
    if (idle && zrt::zcmc::support(QStringLiteral("DrovCefPreloadIdle")))
        idle->registerItem(this, true);
}

void ZDrovCefPreload::startCefPreload()
{
    if (m_cloudDocsPreloaded || !drovApp || !drovApp->drovStartupInfo()
        || drovApp->drovStartupInfo()->isIndependentMode() || !drovApp->idleSvr())
        return;
    ZDrovCloudSvrProxy *cloud = drovApp->cloudService();
    if (!cloud)
        return;
    if (!cloud->isLogined()) {
        connect(cloud, &ZCloudSvrProxy::loginStatusChanged, this, &ZDrovCefPreload::startCefPreload,
                Qt::UniqueConnection);
        return;
    }
    m_cloudDocsPreloaded = true;
    delayCreatePreloadContainer(CloudDocsContainer);
    disconnect(cloud, &ZCloudSvrProxy::loginStatusChanged, this, &ZDrovCefPreload::startCefPreload);
}

void ZDrovCefPreload::startPlexaCefPreload()
{
    if (m_plexaPreloaded)
        return;
    m_plexaPreloaded = true;
    createPlexaPreloadContainer(PlexaContainer);
}

void ZDrovCefPreload::delayCreatePreloadContainer(const QString &name)
{
    callEntry("DelayCreatePreloadContainer", name);
}

void ZDrovCefPreload::createPlexaPreloadContainer(const QString &name)
{
    callEntry("CreatePlexaPreloadContainer", name);
}

void ZDrovCefPreload::callEntry(const char *entry, const QString &name)
{
    if (!m_library)
        return;
    if (auto *create = m_library->resolve<CreateContainer>(entry))
        create(name);
}
