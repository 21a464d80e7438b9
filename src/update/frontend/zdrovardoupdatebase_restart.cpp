/*
 * Closes the main windows of this process and starts a new shell when the last one goes.
 * closeAndRestartCurrentArdoProcess arms a connection just before it closes the last window;
 * startNewShell runs from that signal, asks the cloud service to leave and then relaunches. Static
 * values keep the connection, the relaunch and the restart event to one each per process. The
 * other methods support the restart with a broadcast, the page recovery settings and an event that
 * compares the versions.
 */
#include "zdrovardoupdatebase.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "diagnostics/stats/zdrovcollectinfohelper.h"
#include "dozovov/stats/zdcinfoc.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/x11/windowmessages.h"
#include "pages/close/zdrovclosehandler.h"
#include "startup/switching/relaunch.h"
#include "util/settings/log.h"
#include "zrt/dirs.h"
#include "zrt/info.h"
#include "zrt/product.h"
#include "zrt/settings.h"

#include <QCoreApplication>
#include <QPointer>

#include <utility>

namespace {

constexpr char RestartBroadcastMessage[] = "Msg_Ardo_Broadcast_UpdateSuccess_RestartArdo";
constexpr char AutoRecoverPage[] = "Application Settings/autorecoverpage";
constexpr char NeedRestoreAutoRecoverPage[] = "Application Settings/isNeedRestoreAutoRecoverpage";

// However many restart requests come, the last window's close starts one shell.
QMetaObject::Connection &restartConnection()
{
    static QMetaObject::Connection connection;
    return connection;
}

bool &restartEventPosted()
{
    static bool posted = false;
    return posted;
}

QStringList restartArguments()
{
    // In shell-less mode the argument is the lower-case application name, so a name of "Sheets"
    // gives "/sheets" and an empty name gives "/ardo".
    if (!zrt::product::isDrovShelllessMode())
        return {QStringLiteral("/drovane")};
    const QString name = zrt::appName().toLower();
    return {name.isEmpty() ? QStringLiteral("/ardo") : "/" + name};
}

// The service of this version gives way to the installed one's once the clients that it has now, this shell's and
// those of the other shells that the restart closes, have gone: a service that serves their calls is not cut off.
void handOverCloudService()
{
    ZDrovCloudSvrProxy *service = drovApp ? drovApp->cloudSvrProxy() : nullptr;
    if (service && service->checkLumoRunning())
        service->asyncCall(QStringLiteral("exitLumoTray"), {QStringLiteral("drovane_update")});
}

void startNewShell()
{
    static bool started = false;
    // exchange returns the old value, so only the first call goes on. The flag is set before the
    // attempt, so a relaunch that fails is logged and not tried again.
    if (std::exchange(started, true))
        return;
    handOverCloudService();
    // The new shell must become the instance: a launch that found this one still taking hand-overs would give it
    // its command.
    if (!relaunch::start(restartArguments()))
        writeLogWarning(QStringLiteral("restart failed, program:%1").arg(zrt::dirs::compactLaunchExePath()),
                        QStringLiteral("ZDrovArdoUpdateBase::closeAndRestartCurrentArdoProcess"));
}

} // namespace

void ZDrovArdoUpdateBase::setupRestartOnLastWindowClose()
{
    ZDrovApplication *application = drovApp;
    // A valid connection converts to true, so repeated requests add no second one.
    if (!application || restartConnection())
        return;
    // The direct connection runs startNewShell while the signal is being sent. A queued call would
    // depend on the event loop still running after the last window has closed.
    restartConnection() = QObject::connect(application, &ZDrovApplication::lastMainWindowAboutToClose, application,
                                           &startNewShell, Qt::DirectConnection);
}

void ZDrovArdoUpdateBase::closeAndRestartCurrentArdoProcess(bool restart)
{
    ZDrovApplication *application = drovApp;
    if (!application)
        return;
    // Guarded pointers, because closing one window may destroy another that is still in the list.
    QList<QPointer<ZDrovMainWindow>> windows;
    for (ZDrovMainWindow *window : application->mainWindows()) {
        if (window)
            windows.append(window);
    }
    if (windows.isEmpty())
        return;
    const QPointer<ZDrovMainWindow> last = windows.takeLast();
    for (const QPointer<ZDrovMainWindow> &window : qAsConst(windows)) {
        if (window)
            (new ZDrovCloseHandler(window.data(), true))->run();
    }
    if (!last)
        return;
    // Must come before the close, which is when the signal is expected. A call with restart false
    // does not undo a connection that an earlier request made.
    if (restart)
        setupRestartOnLastWindowClose();
    last->close();
}

void ZDrovArdoUpdateBase::broadcastUpgradeSuccessToRestartArdoNotice()
{
    const quint32 message = os::registerWindowMessage(QLatin1String(RestartBroadcastMessage));
    // An id of 0 means that the registration failed, and there is then nothing to broadcast.
    if (!message) {
        writeLogInfo(QStringLiteral("RegisterWindowMessageW: create broadcastUpgradeSuccessToRestartArdoNotice "
                                    "failed, error code:%1")
                         .arg(0),
                     QStringLiteral("ZDrovArdoUpdateBase::broadcastUpgradeSuccessToRestartArdoNotice"));
        return;
    }
    // The process id goes along so that a receiver can tell which process sent the message.
    os::broadcastWindowMessage(message, quint32(QCoreApplication::applicationPid()), 0);
}

bool ZDrovArdoUpdateBase::getAutoRecoverPageFromReg()
{
    return zrt::ZCommonSettings().value(QLatin1String(AutoRecoverPage), false).toBool();
}

void ZDrovArdoUpdateBase::setIsRestoreAutoRecoverPageToReg()
{
    // A setting that is already on needs no change and must not be marked for restoring. Otherwise
    // it is switched on, and the second key records that it was off before.
    if (getAutoRecoverPageFromReg())
        return;
    zrt::ZCommonSettings settings;
    settings.setValue(QLatin1String(AutoRecoverPage), true);
    settings.setValue(QLatin1String(NeedRestoreAutoRecoverPage), true);
}

void ZDrovArdoUpdateBase::postArdoUpdateRestartEvent(const ZUpdateInfo &previous)
{
    // One event per process: the flag is set on the first call, whether or not the event can be
    // sent.
    if (std::exchange(restartEventPosted(), true))
        return;
    const QString running = zrt::info::version();
    ZDcFields fields{{"version_before", previous.version_before}, {"version_after", running}};
    if (!previous.version_before.isEmpty()) {
        // The result is "0" when the version did not change: 12.1.0 before and 12.1.0 running
        // gives "0", 12.1.1 running gives "1". Without an earlier version the result is left out,
        // but the event still goes.
        fields.insert("update_result", previous.version_before == running ? QStringLiteral("0") : QStringLiteral("1"));
        fields.insert("preupgrade", previous.preupgrade);
    }
    // Without a stored source, the one with which this process was started is reported.
    fields.insert("source",
                  previous.source.isEmpty() ? ZDrovCollectInfoHelper::getProcessInfo().from : previous.source);
    ZCoreApplication *application = zcoreApp;
    if (ZDcInfoC *info = application ? application->getDcInfo() : nullptr)
        info->postGeneralEvent(QStringLiteral("ardoupdate_restart"), fields, ZDcProbability::All);
}
