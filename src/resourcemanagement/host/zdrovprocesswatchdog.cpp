#include "zdrovprocesswatchdog.h"

#include "dozovov/app/zcoreapplication.h"
#include "dozovov/app/zthreadtiming.h"
#include "dozovov/core/callbyname.h"
#include "dozovov/plugin/zpluginmanager.h"
#include "os/programs.h"
#include "zrt/settings.h"

namespace {

constexpr char WatchDogName[] = "duvevider";
constexpr char RunnerName[] = "zpluginrunner";

ZCoreApplication *application()
{
    return qobject_cast<ZCoreApplication *>(QCoreApplication::instance());
}

ZPluginManager *pluginManager()
{
    return application() ? application()->getPluginMgr() : nullptr;
}

} // namespace

bool ZDrovProcessWatchDog::isDisableWatchDog()
{
    static const bool disabled = [] {
        zrt::ZPluginsSettings settings;
        settings.beginGroup(WatchDogName);
        return settings.value("DisablePlugin", true).toBool();
    }();
    return disabled;
}

ZDrovProcessWatchDog::ZDrovProcessWatchDog(QObject *parent)
    : QObject(parent)
{
    const ZThreadTiming *timing = application() ? application()->getThreadTiming() : nullptr;
    if (!timing)
        return;
    if (timing->isThreadTimingFinished())
        init();
    else
        connect(timing, &ZThreadTiming::threadTiming, this, &ZDrovProcessWatchDog::init);
}

void ZDrovProcessWatchDog::init()
{
    connect(this, &ZDrovProcessWatchDog::pluginLoaded, this, &ZDrovProcessWatchDog::on_PluginLoaded);
    tryLoadWatchDogPlugin();
}

void ZDrovProcessWatchDog::tryLoadWatchDogPlugin()
{
    const ZPluginManager *plugins = pluginManager();
    if (!plugins)
        return;
    connect(plugins, &ZPluginManager::pluginInstanceObjectRegisted, this,
            &ZDrovProcessWatchDog::on_pluginInstanceObjectRegisted, Qt::UniqueConnection);

    QObject *runner = ZPluginManager::getPluginInstanceObject(RunnerName);
    if (!runner)
        return;
    m_waitingForRunner = false;
    bool started = false;
    dozovov::callByName(runner, "run", Qt::DirectConnection, Q_RETURN_ARG(bool, started), Q_ARG(QString, WatchDogName),
                        Q_ARG(QString, QString()), Q_ARG(QString, os::libraryFileName(WatchDogName)),
                        Q_ARG(QString, "dll"));
}

void ZDrovProcessWatchDog::on_pluginInstanceObjectRegisted(const QString &name)
{
    if (name == WatchDogName)
        emit pluginLoaded();
    else if (m_waitingForRunner && name == RunnerName)
        tryLoadWatchDogPlugin();
}

void ZDrovProcessWatchDog::on_PluginLoaded()
{
    m_pluginLoaded = true;
    if (const ZPluginManager *plugins = pluginManager()) {
        disconnect(plugins, &ZPluginManager::pluginInstanceObjectRegisted, this,
                   &ZDrovProcessWatchDog::on_pluginInstanceObjectRegisted);
    }
}
