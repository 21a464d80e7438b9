#include "app/zdrovapplication_p.h"

#include "app/boot/applicationevents.h"
#include "app/boot/hostinterface.h"
#include "backup/zdrovbackupmanager.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "diagnostics/crash/crashhandlers.h"
#include "diagnostics/crash/forcekilllist.h"
#include "diagnostics/stats/zdrovappinfocollectmgr.h"
#include "diagnostics/timing/zdrovstartupcounter.h"
#include "diagnostics/trace/zperfscope.h"
#include "diagnostics/trace/ztrace.h"
#include "dozovov/app/zcommonevent.h"
#include "dozovov/core/zxloggerlite.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/systeminfo.h"
#include "pages/close/zdrovclosehandler.h"
#include "startup/core/zdrovstartup.h"
#include "style/skin/zdrovskin.h"
#include "update/frontend/zdrovardoupdateproxy.h"
#include "update/helper/zdrovupdatehelper.h"
#include "util/system/suiteprocess.h"
#include "zrt/settings.h"

#include <QDateTime>

namespace {

void logClose(const char *message)
{
    ZxLoggerLite::writeInfo("ZDrovClose", message);
}

void logProcessStartTime()
{
    const qint64 age = os::tickCount() - os::processStartTick(QCoreApplication::applicationPid());
    const QTime start = QDateTime::currentDateTime().addMSecs(-age).time();
    ZxLoggerLite::writeInfo(
        "AppStartTime",
        QStringLiteral("%1:%2:%3:%4").arg(start.hour()).arg(start.minute()).arg(start.second()).arg(start.msec()));
}

QByteArray closeTraceParent(const ZDrovApplication *application)
{
    QString parent = application->traceCloseContext();
    for (const ZDrovMainWindow *window : application->mainWindows()) {
        if (parent.isEmpty())
            parent = window->traceCloseContext();
    }
    return parent.toUtf8();
}

} // namespace

void ZDrovApplicationPrivate::on_this_lastMainWindowClosed()
{
    doLastMainWindowDuties();
    postQuitEvent();
}

void ZDrovApplicationPrivate::doLastMainWindowDuties()
{
    closing = true;
    if (startup) {
        // A later launch hands its command to this instance until the channel is gone: one that came while old backups
        // are cleared would be lost with it, where it can start an instance of its own.
        startup->stopCheckMsgTimer();
        if (backupMgr)
            backupMgr->checkClearBackupCache();
    }
    _clearFusionLastSaveFolder();
    if (appInfoCollectMgr) {
        appInfoCollectMgr->closeActiveTiming();
        appInfoCollectMgr->sendAppSurviveInfo();
    }
    ZDrovStartupCounter::instance()->commit();
}

// The toolkit never quits by itself: the close chain asks every window first, and ends in doCloseEvent().
void ZDrovApplicationPrivate::quitEvent(QEvent *event)
{
    const ZPerfScope perf("ZDrovApplication::quitEvent");
    const ZTraceSpanScope span("drov.close.app", ZTraceKind::Step, closeTraceParent(q));
    closing = true;

    auto *handler = new ZDrovCloseHandler(q);
    handler->setTraceCloseContext(traceExportContext());
    handler->run();

    event->ignore();
    logClose("ZDrovApplication::quitEvent");
    QCoreApplication::postEvent(q, new ZCommonEvent(LaunchQuitEvent));
}

void ZDrovApplication::launchQuitApplication()
{
    logClose("ZDrovApplication::launchQuitApplication");
    d->closing = true;
    if (IZHostStartupInfoProvider *provider = hostStartupInfoProvider())
        provider->notifyShellQuitting();
    if (d->cloudSvrProxy && d->cloudSvrProxy->checkLumoRunning())
        d->cloudSvrProxy->lumoIpcCall("onComponentExit", {{"componentName", applicationName()}});
}

// Without the display there is no close chain to ask the windows and no destructor: their duties that keep something
// for the next start are done here. The documents stay open, as after a crash, and so does what was recorded of them:
// the next start brings them back from their backups.
void ZDrovApplication::endWithoutDisplay()
{
    logClose("ZDrovApplication::endWithoutDisplay");
    if (!d->closed) {
        for (ZDrovMainWindow *window : mainWindows())
            window->saveWindowRect(true);
        d->doLastMainWindowDuties();
        launchQuitApplication();
    }
    // So that the next start does not count this end as a crash.
    if (isEnableDrovApp())
        removeSelfFromForceKillList();
    notifyCrashReporterTerm(true);
}

void ZDrovApplicationPrivate::doCloseEvent()
{
    const ZTraceSpanScope span("drov.Application.doClose");
    logClose("ZDrovApplication::doCloseEvent");
    if (skin)
        skin->reset(true);
    logProcessStartTime();
    handlePreUpdate();
    traceMarker("drov.close.app.done");
    closed = true;
    QCoreApplication::quit();
}

void ZDrovApplicationPrivate::handlePreUpdate()
{
    const ZPerfScope perf("ZDrovApplication::handlePreUpdate");
    ZDrovArdoUpdateProxy *proxy = ZDrovArdoUpdateProxy::instance();
    if (!proxy || !proxy->getPreUpdateFlag())
        return;
    proxy->setPreUpdateFlag(false);
    QString state = QStringLiteral("failed");
    if (proxy->geInstallState() == 0)
        state = proxy->getPreUpdateVersion().isEmpty() ? QStringLiteral("restart") : QStringLiteral("installing");
    q->updateHelper()->runArdoUpdate(
        QStringLiteral("/from=manual /source=%1 /preupdate=%2").arg(proxy->getPreUpdateClickSource(), state));
}

void ZDrovApplicationPrivate::on_this_aboutToQuit()
{
    if (zrt::ZCommonSettings().value("Application Settings/needAppAboutQuitFlag", true).toBool())
        aboutToQuit = true;
}

bool ZDrovApplication::isAppClosing() const
{
    return d->closing;
}

void ZDrovApplication::banRestartApp()
{
    clearRestartAfterCrash();
}

QString ZDrovApplication::traceCloseContext() const
{
    return d->traceCloseContext;
}

void ZDrovApplication::setTraceCloseContext(const QString &context)
{
    d->traceCloseContext = context;
}
