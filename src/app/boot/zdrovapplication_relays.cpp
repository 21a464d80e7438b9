/*
 * Passes application-level notices on to the services that act on them: thread timing, SSL pins,
 * operation timeouts, preview state and the security controllers of new main windows. Most
 * handlers look up their service and call it at once, doing nothing if it is absent. The thread
 * timing notice is the exception: while start-up still has a file to open, it waits on a timer
 * whose length depends on the open mode and a setting.
 */
#include "app/zdrovapplication_p.h"

#include "cloud/service/zdrovcloudsvrproxy.h"
#include "diagnostics/timing/ztimeoutsender.h"
#include "diagnostics/trace/zperfscope.h"
#include "dozovov/account/izdcsvrproxy.h"
#include "dozovov/account/izsecuritycontrolmgr.h"
#include "dozovov/app/zthreadtiming.h"
#include "dozovov/remote/izsslpinmgr.h"
#include "dozovov/remote/zdomainmgr.h"
#include "mainwindow/zdrovmainwindow.h"
#include "startup/core/zdrovstartup.h"
#include "zrt/settings.h"

#include <QTimer>

namespace {

constexpr int ThreadTimingDelayMs = 2000;
constexpr int FirstPresentationDelayMs = 2500;

bool isSlydHardwareAccelerationOff()
{
    return zrt::ZVersionSettings().value("slyd/Application Settings/HardwareAccelerated", "AccelerationGpu")
           == QLatin1String("AccelerationNone");
}

int threadTimingDelay(const ZDrovStartup *startup)
{
    int delay = ThreadTimingDelayMs;
    if (startup->hostOpenMode() == ZDrovStartup::OpenMode::Presentation) {
        // Only the first presentation has to bring the graphics driver up.
        static bool driverToLoad = !isSlydHardwareAccelerationOff();
        // The exchange reads and clears the flag in one step, so the first presentation waits 2500
        // ms and later ones 2000 ms. With hardware acceleration off the flag starts out false and
        // every presentation gets 2000 ms. The setting is read once, when the first presentation
        // gets here.
        if (std::exchange(driverToLoad, false))
            delay = FirstPresentationDelayMs;
    }
    // A stored setting wins over the delay chosen above, for presentations too: 500 gives 500 in
    // every mode. A negative number, such as -1, becomes 0.
    return qMax(0, zrt::ZCommonSettings().value("ResourceManager/ThreadTiming_DelayTime", delay).toInt());
}

} // namespace

void ZDrovApplication::notifyThreadTimingMainWndShown()
{
    if (getThreadTiming()->isThreadTimingFinished())
        return;
    // The private object is the timer's context, so a notice still pending when that object is
    // destroyed is dropped instead of running on freed memory.
    if (d->startup && d->startup->isNeedOpenFile())
        QTimer::singleShot(threadTimingDelay(d->startup), d.get(),
                           &ZDrovApplicationPrivate::on_this_notifyThreadTiming);
    else
        d->on_this_notifyThreadTiming();
}

void ZDrovApplicationPrivate::on_this_notifyThreadTiming()
{
    const ZPerfStubScope perf("DrovaneThreadTimingHit");
    q->getThreadTiming()->notifyThreadTiming();
}

void ZDrovApplication::on_sslConfigUpdate()
{
    if (!getSslPinMgr() || !zdcService())
        return;
    // A disabled configuration changes nothing here: pins set by an earlier update stay in force.
    if (const ZSslConfig config = zdcService()->sslConfig(); config.enabled)
        getSslPinMgr()->updatePins(getDomainMgr()->getDomainUrl("root"), config.pin, config.backupPin);
}

void ZDrovApplicationPrivate::onReceiveTrackingInfo(const QStringList &operation, bool begins)
{
    if (timeoutSender)
        timeoutSender->processOperationTimeoutTracking(operation, begins);
}

void ZDrovApplicationPrivate::onOpenPreviewControlEnableWidget(int, bool isOpenPreview)
{
    openPreviewMainWindow = isOpenPreview ? q->currentDrovMainWindow() : nullptr;
    if (!q->isDrovShelllessMode())
        return;
    // The windows take the opposite flag: an open preview disables the widgets in every main
    // window, and closing it enables them again.
    for (ZDrovMainWindow *window : q->mainWindows())
        window->openPreviewControlEnableWidget(!isOpenPreview);
}

void ZDrovApplicationPrivate::onMainWindowAddedInstallSecurityController(ZDrovMainWindow *window)
{
    if (IZSecurityControlMgr *manager = cloudSvrProxy->getSecurityControlMgr()) {
        manager->installController(IZSecurityControlMgr::ScreenCaptureController, window);
        manager->installController(IZSecurityControlMgr::WatermarkController, window);
    }
}
