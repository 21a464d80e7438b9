#include "zdrovstartup_p.h"

#include "mainwindow/zdrovmainwindow.h"
#include "os/process.h"
#include "update/helper/installermutexes.h"

#include <QCoreApplication>

void ZDrovStartupPrivate::enterPrestart()
{
    prestartMutex =
        std::make_unique<os::NamedMutex>("PRESTART_INSTANCE_" + QString::number(QCoreApplication::applicationPid()));
    if (!prestartMutex->tryLock())
        prestartMutex.reset();
    prestartInUse = false;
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
