#include "zdrovstartup_p.h"

#include "mainwindow/zdrovmainwindow.h"
#include "os/process.h"
#include "update/helper/installermutexes.h"

#include <QCoreApplication>

#include <utility>

namespace {

// An installer waits this long at most for an unused instance to go.
constexpr int InstallerWatchMs = 1000;

} // namespace

void ZDrovStartupPrivate::enterPrestart()
{
    prestartMutex =
        std::make_unique<os::NamedMutex>("PRESTART_INSTANCE_" + QString::number(QCoreApplication::applicationPid()));
    if (!prestartMutex->tryLock())
        prestartMutex.reset();
    prestartInUse = false;
    // Until a command takes it into use, it looks now and then whether an installer waits for the program's files.
    if (q && !installerWatchTimer)
        installerWatchTimer = q->startTimer(InstallerWatchMs, Qt::VeryCoarseTimer);
}

void ZDrovStartupPrivate::stopInstallerWatch()
{
    if (q && installerWatchTimer)
        q->killTimer(std::exchange(installerWatchTimer, 0));
}

/// The first command that runs takes a prestarted instance into use.
void ZDrovStartupPrivate::releasePrestart(bool showToFront)
{
    if (std::exchange(hasRunMemoryCmd, true) || prestartType == ZDrovStartup::NotPrestarted)
        return;
    prestartMutex.reset();
    ZDrovMainWindow *window = currentWindow();
    if (showToFront && window && !showMinimized) {
        window->setFakeHide(false);
        window->showToFront();
    }
}

/// An instance that nobody uses yet has nothing to save, and must not keep the installer from the program's files.
void ZDrovStartupPrivate::exitIfInstallerWaits() const
{
    if (prestartType == ZDrovStartup::NotPrestarted || prestartInUse)
        return;
    for (const char *name : {InstallerMutex::Setup, InstallerMutex::Uninstall, InstallerMutex::Patch}) {
        if (os::NamedMutex::exists(name))
            os::exitImmediately(-1);
    }
}
