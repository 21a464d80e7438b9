/*
 * Connects background helpers to two application signals and decides when other document processes
 * are started early. The constructor makes the helpers, then leaves the work to the slots:
 * coreInited concerns a shell that was itself prestarted, firstMainwindowShown does the
 * prefetching and the prestart of an ordinary one. Both routes meet in prestart(), whose flag lets
 * a single delayed ZPrestart through. The helpers are children of the manager; the task poster
 * alone is made on demand and deleted by hand.
 */
#include "zdrovresourcemanager.h"

#include "app/boot/hostinterface.h"
#include "app/zdrovapplication.h"
#include "diagnostics/trace/zperfscope.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/task/zthreadtaskposter.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "resourcemanagement/host/zdrovprocesswatchdog.h"
#include "resourcemanagement/process/zdrovclientprocessmanager.h"
#include "resourcemanagement/process/zdrovclientprocessproxy.h"
#include "resourcemanagement/resources/zdrovdllprefetcher.h"
#include "resourcemanagement/resources/zprestart.h"
#include "startup/core/zdrovstartup.h"
#include "zrt/settings.h"

#include <QTimer>

#include <limits>

namespace {

constexpr int PrestartDelayMs = 1000;
constexpr int DefaultIdleExitSeconds = 1800;
// QTimer takes milliseconds in an int. With a 32-bit int this is 2147483 s, so the product stays
// at 2147483000; an uncut 3000000 s would overflow.
constexpr int LongestTimerSeconds = std::numeric_limits<int>::max() / 1000;

} // namespace

ZDrovResourceManager::ZDrovResourceManager(QObject *parent)
    : QObject(parent)
{
    const ZPerfScope perf("ZDrovResourceManager::ZDrovResourceManager");
    m_hostInterface = hostInterface();
    // The first call fixes the mode for the life of the process.
    drovApp->isDrovShelllessMode();

    m_clientProcessMgr = new ZDrovClientProcessManager(this);
    m_dllPrefetcher = new ZDrovDllPrefetcher(this);
    if (!ZDrovProcessWatchDog::isDisableWatchDog())
        new ZDrovProcessWatchDog(this);

    // The slots use the helpers without a null check, so the signals are connected after the
    // helpers exist.
    connect(drovApp, &ZDrovApplication::coreInited, this, &ZDrovResourceManager::on_app_coreInited);
    connect(drovApp, &ZDrovApplication::firstMainwindowShown, this, &ZDrovResourceManager::on_app_firstMainwindowShown);
}

ZDrovResourceManager::~ZDrovResourceManager()
{
    // A running task may refer to a proxy, so the worker ends before the other children.
    delete m_taskPoster;
    m_hostInterface = nullptr;
}

IZBootAccelerator *ZDrovResourceManager::bootAccelerator() const
{
    return m_hostInterface ? m_hostInterface->bootAccelerator() : nullptr;
}

ZThreadTaskPoster *ZDrovResourceManager::taskPoster()
{
    if (!m_taskPoster) {
        ZxLoggerLite::writeInfo("ZDrovResourceManager", "ZDrovResourceManager::taskPoster create");
        m_taskPoster = new ZThreadTaskPoster(this);
    }
    return m_taskPoster;
}

// A shell that was itself started ahead of need ends when nobody takes it into use.
void ZDrovResourceManager::on_app_coreInited()
{
    if (drovApp->startupInfo()->prestartType() == ZDrovStartup::NotPrestarted)
        return;
    const int seconds = zrt::ZPluginsSettings().value("zdrovprestart/exitTime", DefaultIdleExitSeconds).toInt();
    // Zero leaves out the prestart below as well as the timer.
    if (seconds == 0)
        return;
    // A negative time would end the shell at once; it is taken as no time limit. A very long one is cut to what a timer
    // can hold.
    if (seconds > 0)
        QTimer::singleShot(qMin(seconds, LongestTimerSeconds) * 1000, this, &ZDrovResourceManager::onTimeout);
    prestart();
}

void ZDrovResourceManager::onTimeout()
{
    // The timer fires once, so a shell that is in use at this moment is not checked again.
    if (drovApp->startupInfo()->isPrestartInUse())
        return;
    if (ZDrovMainWindow *window = drovApp->currentDrovMainWindow())
        window->close();
}

void ZDrovResourceManager::on_app_firstMainwindowShown(ZDrovMainWindow *window)
{
    const ZDrovStartup *startup = drovApp->startupInfo();
    if (!startup->isNeedOpenFile())
        m_clientProcessMgr->current()->arrangeMemory();
    m_dllPrefetcher->startPrefetch();
    preloadCef(window);
    // A prestarted shell has had its turn in on_app_coreInited().
    if (startup->prestartType() == ZDrovStartup::NotPrestarted)
        prestart();
}

void ZDrovResourceManager::prestart()
{
    const ZDrovStartup *startup = drovApp->startupInfo();
    // A refused call leaves the flag unset, so a later call may still schedule the prestart.
    if (m_prestartScheduled || startup->isNeedOpenFile() || startup->isIndependentMode())
        return;
    m_prestartScheduled = true;
    QTimer::singleShot(PrestartDelayMs, this, &ZDrovResourceManager::on_prestart);
}

// The ZPrestart stays a child of the manager after start() returns, because its own timers fire
// later.
void ZDrovResourceManager::on_prestart()
{
    (new ZPrestart(this))->start();
}

void ZDrovResourceManager::preloadCef(ZDrovMainWindow *window)
{
    // An unset value reads as 0, so the page is loaded only where the setting is 1.
    if (window && zrt::ZCommonSettings().value("ResourceManager/preloadCef").toInt() == 1 && window->centralArea())
        window->centralArea()->addPage(ZDrovPluginWidget::pageNewDocsPreload);
}
