#include "zdrovclientprocessproxy.h"

#include "app/boot/hostinterface.h"
#include "app/zdrovapplication.h"
#include "diagnostics/trace/zperfscope.h"
#include "diagnostics/trace/ztrace.h"
#include "docpages/page/zdrovardopage.h"
#include "dozovov/core/zxloggerlite.h"
#include "os/process.h"
#include "os/waitnotifier.h"
#include "resourcemanagement/host/zdrovprocesshost.h"
#include "resourcemanagement/process/zdrovclientmainwindowproxy.h"
#include "resourcemanagement/process/zdrovclientprocessmanager.h"
#include "resourcemanagement/resources/zdrovresourcemanager.h"
#include "update/helper/zdrovupdatehelper.h"

#include <algorithm>

static_assert(ZDrovClientProcessProxy::PreStartByLauncher == PrestartedByLauncher);

namespace {

constexpr char PerfLogTag[] = "ZDrovane::PERF";
constexpr char CreateSpan[] = "drov.ZDrovClientProcessProxy.create";
constexpr int ExitCheckIntervalMs = 2000;
constexpr int RestartDelayMs = 1000;
// Runs out only when a child of the ended process keeps its connection open.
constexpr int DrainTimeoutMs = 3000;

bool isTraceActive()
{
    return !traceIsStopped() && traceIsInitialized();
}

void traceFailedStart(const char *reason)
{
    const ZTraceSpanScope span(CreateSpan, ZTraceKind::Marker);
    traceRecordError("trace.end.error", reason);
}

QStringList handleParameters(const QString &appName)
{
    return {LauncherParameter::processHandle(appName), LauncherParameter::threadHandle(appName)};
}

} // namespace

ZDrovClientProcessProxy::ZDrovClientProcessProxy(ZDrovClientProcessManager *manager, ZDrovPluginWidget::WidgetType type)
    : QObject(manager)
    , m_t(type)
{
    if (type == ZDrovPage::drovPluginWidgetEnd) {
        m_status = StatusRunning;
        m_pid = int(QCoreApplication::applicationPid());
    }
    m_drainTimer.setSingleShot(true);

    using Self = ZDrovClientProcessProxy;
    connect(&m_checkExitTimer, &QTimer::timeout, this, &Self::on_checkExitBeforeIpcInited);
    connect(&m_activeCheckTimer, &QTimer::timeout, this, &Self::onDelayCheckActive);
    connect(&m_drainTimer, &QTimer::timeout, this, &Self::onProcessExit);
    connect(drovApp->processHost(), &ZDrovProcessHost::subWindowAdded, this, &Self::on_processHost_subWindowAdded);
    connect(this, &Self::applicationProcessExit, manager, &ZDrovClientProcessManager::on_applicationProcessExit);
    // A stopped process could not answer the question whether its documents may close.
    connect(drovApp, &ZDrovApplication::lastMainWindowAboutQueryClose, this, &Self::resume);
    connect(drovApp, &ZDrovApplication::aboutToQuit, this, &Self::onAppAboutToQuit);
}

ZDrovClientProcessProxy::~ZDrovClientProcessProxy()
{
    // A stopped process would stay stopped, and hold its documents, after the shell has gone.
    if (m_status == StatusSuspended)
        _suspendProcess(false);
    qDeleteAll(std::exchange(m_mainWindows, {}));
    cleanWinEventNotifier();
    close();
}

void ZDrovClientProcessProxy::close()
{
    m_status = StatusNone;
    m_desc = 0;
}

ZDrovClientProcessManager *ZDrovClientProcessProxy::getClientProcessMgr() const
{
    return static_cast<ZDrovClientProcessManager *>(parent());
}

IZBootAccelerator *ZDrovClientProcessProxy::getBootAccelerator() const
{
    return getClientProcessMgr()->getResourceManager()->bootAccelerator();
}

ZThreadTaskPoster *ZDrovClientProcessProxy::taskPoster() const
{
    return getClientProcessMgr()->getResourceManager()->taskPoster();
}

QString ZDrovClientProcessProxy::appName() const
{
    return ZDrovPage::pageTypeToAppName(m_t);
}

QString ZDrovClientProcessProxy::typeName() const
{
    return ZDrovPage::convertWidgetType(m_t);
}

bool ZDrovClientProcessProxy::create()
{
    ZxLoggerLite::writeInfo(PerfLogTag, "ZDrovClientProcessProxy::create");
    getClientProcessMgr()->initServer(nullptr);
    resume();
    if (isStartingOrRunning())
        return true;

    const ZTraceSpanScope span(CreateSpan, ZTraceKind::Operation);
    m_createTraceparent = traceExportContext();
    m_status = StatusStarting;
    m_ipcInited = false;
    m_checkExitTimer.start(ExitCheckIntervalMs);
    traceSetAttrString("ardo.drov.app_name", appName());
    const ZPerfScope perf("DrovaneLaunchClient", appName());

    const QPointer<ZDrovClientProcessProxy> self(this);
    ZDrovUpdateHelper *updateHelper = drovApp->updateHelper();
    const bool refused = updateHelper && updateHelper->checkSetupRunning(nullptr);
    if (!self)
        return false;
    if (!refused)
        return launch();

    traceRecordError("CreateRefused", "setup_package_check_blocked");
    QMetaObject::invokeMethod(this, &ZDrovClientProcessProxy::onDelayHandleCreateProcessRefuse, Qt::QueuedConnection);
    m_status = StatusNone;
    return false;
}

bool ZDrovClientProcessProxy::launch()
{
    // The exit of a predecessor that has only announced its end will not be seen any more.
    cleanWinEventNotifier();
    m_ghostDesc = 0;
    m_connectionOpen = false;
    m_processEnded = false;
    m_mainWindowAdded = false;
    dropMainWindows();
    for (PendingPage &pending : m_pendingPages)
        pending.asked = false;
    withdrawSuspension();

    ZDrovClientProcessManager *manager = getClientProcessMgr();
    QWidget *host = m_pendingPages.isEmpty() ? nullptr : m_pendingPages.last().page.data();
    m_pid = m_t == ZDrovPage::embedDrovPage ? manager->launchClient(appName(), m_prestartType, host)
                                            : manager->launchClient(appName(), m_prestartType);
    ZxLoggerLite::writeInfo(PerfLogTag, "ZDrovClientProcessProxy::create::AfterlaunchClient");

    if (m_pid == -1) {
        traceSetAttrString("app_name", appName());
        traceRecordError("error", "launch client failed");
        emit applicationClientProcessCreateFailed();
        QMetaObject::invokeMethod(this, &ZDrovClientProcessProxy::onDelayHandleCreateProcessFail, Qt::QueuedConnection);
        m_status = StatusNone;
        return false;
    }

    traceNumberAttr("ardo.drov.client_pid", m_pid);
    emit applicationClientProcessCreateSuccess();
    emit manager->sig_clientPrestarted(this);
    startProccessNotify();
    startActiveChecker();
    return true;
}

bool ZDrovClientProcessProxy::create(int pid)
{
    bool tokenGenerated = false;
    getClientProcessMgr()->initServer(&tokenGenerated);
    const std::shared_ptr<os::Process> process = os::Process::open(pid);
    if (tokenGenerated) {
        // The launcher's process cannot know a token that is made only now, and would wait for it in vain.
        if (process)
            process->requestQuit();
        return create();
    }
    // Gone without a trace, it leaves the proxy to launch a process when a page asks for one.
    if (!process)
        return false;

    const ZTraceSpanScope span("drov.ZDrovClientProcessProxy.create.reuse", ZTraceKind::Step);
    traceNumberAttr("ardo.drov.client_pid", pid);
    m_createTraceparent = traceExportContext();
    m_pid = pid;
    m_status = StatusRunning;
    m_prestartType = PreStartByLauncher;
    startProccessNotify();
    return true;
}

void ZDrovClientProcessProxy::startProccessNotify()
{
    cleanWinEventNotifier();
    m_processEnded = false;
    m_endReported = EndReported::Nothing;
    m_process = os::Process::open(m_pid);
    m_processNotifier = new os::WaitNotifier(m_process, this);
    connect(m_processNotifier, &os::WaitNotifier::activated, this, &ZDrovClientProcessProxy::onProcessEnded);
}

void ZDrovClientProcessProxy::cleanWinEventNotifier()
{
    m_drainTimer.stop();
    m_process.reset();
    if (os::WaitNotifier *notifier = std::exchange(m_processNotifier, nullptr)) {
        notifier->setEnabled(false);
        notifier->deleteLater();
    }
}

void ZDrovClientProcessProxy::setDesc(int desc)
{
    m_desc = m_ghostDesc = desc;
    m_connectionOpen = desc != 0;
    ZxLoggerLite::writeInfo(
        ConnectionLogTag,
        QStringLiteral("ZDrovClientProcessProxy::setDesc appName=%1 pid=%2").arg(appName()).arg(m_pid));
    stopActiveChecker();
}

void ZDrovClientProcessProxy::onIpcInited()
{
    m_ipcInited = true;
    m_checkExitTimer.stop();

    IZBootAccelerator *accelerator = getBootAccelerator();
    if (!accelerator) {
        traceFailedStart("bootAccelerator_null");
        return;
    }
    for (const QString &name : handleParameters(appName())) {
        if (accelerator->queryParameter(name).toULongLong() != 0)
            accelerator->setParameter(name, "");
    }
}

void ZDrovClientProcessProxy::on_checkExitBeforeIpcInited()
{
    IZBootAccelerator *accelerator = getBootAccelerator();
    if (!accelerator || m_ipcInited)
        return;
    const qint64 pid = accelerator->queryParameter(LauncherParameter::processHandle(appName())).toLongLong();
    const std::shared_ptr<os::Process> process = os::Process::open(pid);
    const std::optional<os::ExitStatus> exit = process ? process->exitStatus() : std::nullopt;
    if (!exit)
        return;

    for (const QString &name : handleParameters(appName()))
        accelerator->setParameter(name, {});
    m_checkExitTimer.stop();
    // By way of the process host, like the end of a connected process, so that the documents that waited for this one
    // learn that they have lost it and can be loaded again.
    reportProcessExit(exit->code != 0);

    if (!isTraceActive())
        return;
    const ZTraceSpanScope span("drov.checkExitBeforeIpcInited", ZTraceKind::Step, m_createTraceparent);
    traceSetAttrString("appName", appName());
    traceNumberAttr("exitCode", quint32(exit->code));
    traceRecordError("CheckExitBeforeIpcInited.error", "CheckExitBeforeIpcInited failed");
    traceFailedStart("checkExitBeforeIpcInited");
}

// The announcement of a clean end may still lie unread on the connection, so the exit waits until that has closed.
void ZDrovClientProcessProxy::onProcessEnded()
{
    m_processEnded = true;
    m_processNotifier->setEnabled(false);
    if (m_connectionOpen)
        m_drainTimer.start(DrainTimeoutMs);
    else
        onProcessExit();
}

void ZDrovClientProcessProxy::onProcessExit()
{
    ZxLoggerLite::writeInfo(
        LogTag, QStringLiteral("ZDrovClientProcessProxy::onProcessExit type=%1 pid=%2").arg(typeName()).arg(m_pid));
    cleanWinEventNotifier();
    m_ghostDesc = 0;
    m_connectionOpen = false;
    m_mainWindowAdded = false;
    // A page may ask for a new process when it loses its window, and then nothing below concerns that one.
    const int endedPid = m_pid;
    dropMainWindows();
    if (m_pid != endedPid)
        return;

    if (m_status == StatusRestarting)
        QTimer::singleShot(RestartDelayMs, this, &ZDrovClientProcessProxy::onDelayRestart);
    m_status = StatusNone;
    if (ZDrovPage::isDocumentPage(m_t))
        resetFirstAttachedToNewTab();
    if (m_desc != 0)
        reportProcessExit(true);
    if (m_prestartType == PreStartByLauncher && !m_ipcInited)
        replaceLaunchersProcess();
}

// A crash is told once, and a clean end only while nothing has been told. The liveness check still tells that a process
// which ended cleanly before it connected has failed to start.
void ZDrovClientProcessProxy::reportProcessExit(bool crash)
{
    const EndReported told = crash ? EndReported::Crash : EndReported::CleanEnd;
    if (m_endReported >= told)
        return;
    m_endReported = told;
    emit applicationProcessExit(crash);
}

// The process that the launcher started for this shell has ended before it connected. The user has seen nothing of
// it, so the pages that wait for it get a process of the shell's own, as if there had been none.
void ZDrovClientProcessProxy::replaceLaunchersProcess()
{
    m_prestartType = PreStartNone;
    const auto waits = [](const PendingPage &pending) { return !pending.page.isNull(); };
    if (std::any_of(m_pendingPages.cbegin(), m_pendingPages.cend(), waits))
        create();
}

void ZDrovClientProcessProxy::onApplicationDestroyed(bool crash)
{
    if (isTraceActive()) {
        const ZTraceSpanScope span("drov.host.applicationDestroyed", ZTraceKind::Step);
        if (crash) {
            traceSetAttrString("app_name", appName());
            traceRecordError("error", "client crash");
        }
    }
    ZxLoggerLite::writeInfo(LogTag,
                            QStringLiteral("ZDrovClientProcessProxy::onApplicationDestroyed pid=%1 m_t=%2 bCrash=%3")
                                .arg(m_pid)
                                .arg(typeName())
                                .arg(crash));
    if (drovApp->hasPageModal(m_t))
        drovApp->removePageModal(m_t);

    m_mainWindowAdded = false;
    if (m_status != StatusRestarting)
        m_status = StatusNone;
    m_desc = 0;
    emit applicationDestroyed(crash);
}

void ZDrovClientProcessProxy::onApplicationClientDisconnected()
{
    ZxLoggerLite::writeInfo(
        LogTag, QStringLiteral("ZDrovClientProcessProxy::onApplicationClientDisconnected pid=%1 m_t=%2 m_desc=%3 ")
                    .arg(m_pid)
                    .arg(typeName())
                    .arg(m_desc));
    m_connectionOpen = false;
    emit applicationClientDisconnected();
    emit getClientProcessMgr()->sig_clientDisconnected(this);

    // This also catches a process that had ended before the shell read its greeting.
    if (m_processEnded)
        onProcessExit();
}
