// Ending a document process, starting it again, and reporting a start that failed.

#include "zdrovclientprocessproxy.h"

#include "app/zdrovapplication.h"
#include "diagnostics/stats/zdrovipccloseerrorinfocollectmgr.h"
#include "docpages/page/zdrovardopage.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/task/zthreadtaskposter.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/process.h"
#include "pages/model/zdrovsubpage.h"
#include "pages/model/zdrovsubpages.h"
#include "resourcemanagement/host/zdrovprocesshost.h"
#include "resourcemanagement/host/zdrovservicescobclient.h"
#include "resourcemanagement/process/zdrovclientmainwindowproxy.h"
#include "resourcemanagement/resources/resourcesettings.h"
#include "tabbar/common/zdrovtabbar.h"
#include "tabs/tab/zdrovtab.h"

#include <QCoreApplication>
#include <QScopedValueRollback>

namespace {

// Once this many restarts are counted, restart() returns without doing anything.
constexpr int RestartLimit = 5;
/// The codes of a process monitor that a restart answers.
constexpr int RestartCodes[] = {2, 3};

// Looks through the tabs of every main window. A window without a tab bar and a tab without a
// sub-page are passed over, and a tab that is not opened does not count as use.
bool hasOpenedTab(ZDrovPage::WidgetType type)
{
    for (const ZDrovMainWindow *window : drovApp->mainWindows()) {
        const ZDrovTabBar *tabBar = window->tabBar();
        for (int i = 0; tabBar && i < tabBar->count(); ++i) {
            const ZDrovSubPage *subPage = tabBar->tabAt(i)->subPage();
            if (subPage && subPage->pageType() == type && subPage->isOpened())
                return true;
        }
    }
    return false;
}

} // namespace

// A request, not a kill: the process ends by itself later. Without a good client nothing is sent,
// and m_delayQuited keeps its value.
void ZDrovClientProcessProxy::quit()
{
    // A stopped process would never read the request.
    resume();
    if (const auto client = ZDrovProcessHost::getGoodCobClient(m_t)) {
        client->queryQuit({this, {}, {}, "ZDrovClientProcessProxy::quit"});
        m_delayQuited = false;
    }
}

void ZDrovClientProcessProxy::onAppAboutToQuit()
{
    // Whether or not it is asked to quit, a process must not be left stopped when the shell ends.
    resume();
    if (m_prestartType == PreStartByShell)
        quit();
}

bool ZDrovClientProcessProxy::isEnableDelayQuit() const
{
    static const bool enabled = readRegistryDword("enableDelayQuitClient", 0) != 0;
    return enabled;
}

// True when ending the process would take no document from the user: it has no window, or a single
// one that has no page or whose page has an empty list of sub-pages. Two or more windows always
// give false, as does a page that has no list at all.
bool ZDrovClientProcessProxy::isProcessDiving() const
{
    if (m_mainWindows.size() != 1)
        return m_mainWindows.isEmpty();
    const ZDrovArdoPage *page = m_mainWindows.first()->page();
    return !page || (page->subPages() && page->subPages()->count() == 0);
}

// Codes other than those in RestartCodes are ignored, and so is a process that is in use, because
// a restart would close its documents.
void ZDrovClientProcessProxy::on_procInfoException(int code)
{
    if (std::count(std::begin(RestartCodes), std::end(RestartCodes), code) != 0 && isProcessDiving())
        restart();
}

// Does only the first half, asking the running process to quit. onDelayRestart() creates the new
// one, once the status has gone back to StatusNone. Requiring StatusRunning keeps a second report
// from counting another restart while one is under way.
void ZDrovClientProcessProxy::restart()
{
    if (m_status != StatusRunning || m_restartTimes >= RestartLimit)
        return;
    ++m_restartTimes;
    m_status = StatusRestarting;
    ZxLoggerLite::writeInfo(LogTag,
                            QStringLiteral("ZDrovClientProcessProxy::restart Quit type=%1 pid=%2 restarttimes=%3")
                                .arg(typeName())
                                .arg(m_pid)
                                .arg(m_restartTimes));
    quit();
}

bool ZDrovClientProcessProxy::endUnanswering()
{
    // In shell-less mode the pid is the shell's own, and killing it would end the application.
    // False tells the caller that nothing was killed.
    if (!m_process || m_processEnded || m_pid == QCoreApplication::applicationPid())
        return false;
    ZxLoggerLite::writeInfo(
        LogTag, QStringLiteral("ZDrovClientProcessProxy::endUnanswering type=%1 pid=%2").arg(typeName()).arg(m_pid));
    return m_process->kill();
}

void ZDrovClientProcessProxy::onDelayRestart()
{
    // Any other status means that the proxy is already in use again, so a second process must not
    // be created.
    if (m_status != StatusNone)
        return;
    ZxLoggerLite::writeInfo(LogTag,
                            QStringLiteral("ZDrovClientProcessProxy::restart Create type=%1 pid=%2 restarttimes=%3")
                                .arg(typeName())
                                .arg(m_pid)
                                .arg(m_restartTimes));
    setPrestartType(PreStartByShell);
    create();
}

// The countdown to quitting starts only when the type changes to one of the prestart types.
// Setting the same type again does not extend it.
void ZDrovClientProcessProxy::setPrestartType(PreStartType type)
{
    if (std::exchange(m_prestartType, type) != type && type != PreStartNone)
        postQuitPrestartedProcess();
}

void ZDrovClientProcessProxy::postQuitPrestartedProcess()
{
    // In seconds; the default of 600 gives a prestarted process ten minutes to be used. Assigning
    // the new task replaces an earlier countdown.
    static const qint64 delaySeconds = readRegistryDword("quitPrestartedDelay", 600);
    m_quitPrestartedTask =
        taskPoster()->postDelayTask([this](const std::atomic_bool &) { _quitPrestartedProcessTaskProc(); },
                                    delaySeconds * 1000, "ZDrovClientProcessProxy::postQuitPrestartedProcess");
    m_quitPrestartedTask->setCancelWhenDestroy();
}

// On the task poster's thread.
void ZDrovClientProcessProxy::_quitPrestartedProcessTaskProc()
{
    // Runs on this object's thread, because the tabs are widgets and must not be read from the
    // task poster's thread. Use is judged when the delay has passed, not when it was posted, and a
    // process found in use is not checked again by this task.
    const auto quitIfUnused = [this] {
        if (!hasOpenedTab(m_t))
            quit();
    };
    QMetaObject::invokeMethod(this, quitIfUnused, Qt::QueuedConnection);
}

void ZDrovClientProcessProxy::onDelayHandleCreateProcessFail()
{
    onApplicationDestroyed(true);
    setPrestartType(PreStartNone);
    sendIpcConnectError("createProcessFail");
}

// Differs from a failed start in that it passes false and reports no connection error. The flag is
// set while both calls run, so that code reached through them can tell a refusal, and it gets its
// former value back on return.
void ZDrovClientProcessProxy::onDelayHandleCreateProcessRefuse()
{
    const QScopedValueRollback refusing(m_createProcessRefuse, true);
    onApplicationDestroyed(false);
    setPrestartType(PreStartNone);
}

void ZDrovClientProcessProxy::sendIpcConnectError(const QString &error)
{
    ZxLoggerLite::writeError(ConnectionLogTag,
                             QStringLiteral("ZDrovClientProcessProxy::sendIpcConnectError appName=%1 pid=%2 err=%3")
                                 .arg(appName(), QString::number(m_pid), error));
    // The log entry is written in any case. The collector gets the error only while the
    // application object exists and has one.
    if (auto *collector = drovApp ? drovApp->getIpcCloseErrorInfoCollectMgrr() : nullptr)
        collector->sendConnectError(error, m_t);
}
