// Following the updater: its status in the registry, its process and its session mutex.

#include "zdrovardoupdateproxy.h"

#include "app/zdrovapplication.h"
#include "dozovov/core/zxloggerlite.h"
#include "os/namedmutex.h"
#include "os/process.h"
#include "os/registry.h"
#include "os/waitnotifier.h"
#include "update/frontend/zdrovardoupdateproxy_p.h"
#include "update/frontend/zdrovregmonitor.h"
#include "update/helper/zdrovupdatehelper.h"
#include "update/helper/zupdatehelper.h"
#include "zrt/info.h"
#include "zrt/installlayout.h"
#include "zrt/settings.h"

#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <cerrno>

using namespace ardoupdate;

namespace {

constexpr int PollIntervalMs = 5000;
constexpr int RetryDelayMs = 5000;
// An updater asked for that has not shown up by then never will.
constexpr int StartDeadlineMs = 5000;

// Details of a run that never began.
const QString StartRefused = QStringLiteral("UpdaterStartRefused");
const QString NoUpdaterProcess = QStringLiteral("UpdaterNotRunning");

void logInfo(const QString &text)
{
    ZxLoggerLite::writeInfo("zdrovane", text);
}

bool sessionRunning()
{
    return os::NamedMutex::exists(SessionMutex);
}

// This installation's updater, from any of its versions when it is laid out for updates. A program of that name
// elsewhere, such as another installation's updater, reports to another shell. Another user's process, such as an
// updater run with raised rights, shows no program file: it goes by its name.
bool isOwnUpdater(qint64 pid, const QString &program, const zrt::install::Layout &layout)
{
    if (os::runsProgram(pid, program))
        return true;
    const QString running = os::processExecutablePath(pid);
    if (running.isEmpty())
        return os::isProcessAlive(pid) && os::processName(pid) == ProcessName;
    return layout.isUpdatable() && QFileInfo(running).fileName() == ProcessName
           && zrt::install::isInVersionInstallDir(layout, running);
}

QList<qint64> updaterProcessIds()
{
    const QString program = ZUpdateHelper::updaterProgramPath(ProcessName);
    const zrt::install::Layout &layout = zrt::install::layout();
    QList<qint64> ids;
    for (const qint64 pid : os::processIds()) {
        if (isOwnUpdater(pid, program, layout))
            ids << pid;
    }
    return ids;
}

QString errorDetail(const os::Registry &store)
{
    const QString detail = store.value(StatusDetail, Unknown).toString();
    return detail.isEmpty() ? Unknown : detail;
}

} // namespace

bool ZDrovArdoUpdateProxy::isArdoupdateRunning() const
{
    return sessionRunning();
}

void ZDrovArdoUpdateProxy::checkUpdateStatus(const QString &source)
{
    logInfo(QString("ZDrovArdoUpdateProxy::checkUpdateStatus %1").arg(source));
    m_statusChecked = true;
    // Whatever an ended run left is no news to this request; on a later request too, or Retry would fail at once.
    if (!sessionRunning())
        clearStatus();

    if (sessionRunning()) {
        emit ardoUpdateStatusChanged(UpdateError, PatchRunning);
        // This request follows the run that is under way: each word that it writes from now on is news, its failure
        // too, which the "already running" above must not hide.
        m_status = statusStore()->value(Status).toString();
    } else {
        m_status = StartUpdate;
        emit ardoUpdateStatusChanged(StartUpdate, QString());
    }
    monitor(StatusKey, false);

    ZDrovApplication *app = ZDrovApplication::instance();
    if (!sessionRunning()) {
        if (app && app->updateHelper()) {
            m_updaterSeen = false;
            // Armed first: a start that is refused calls back at once, and that answer is the one to keep.
            watchUpdaterStart();
            const QPointer<ZDrovArdoUpdateProxy> self(this);
            app->updateHelper()->runArdoUpdate(updateArguments(source), [self](unsigned long pid) {
                if (self)
                    self->onGotArdoupdatePid(quint32(pid));
            });
        } else {
            reportUpdaterNotStarted(StartRefused);
        }
        monitorArdoupdate();
        return;
    }

    if (!monitorArdoupdate())
        tryMonitorRunningArdoupdate(true);
    if (app && app->updateHelper())
        app->updateHelper()->runArdoUpdate(updateArguments(source));
    logInfo(QString("ZDrovArdoUpdateProxy::checkUpdateStatus ArdoupdateRunning %1").arg(source));
}

void ZDrovArdoUpdateProxy::checkPreUpdateStatus(const QString &source)
{
    const bool fromUpdater = source == QLatin1String("ardoupdate");
    if (isDisableAutoUpdateRemindEffectiveForUi() && !fromUpdater)
        return;
    logInfo(QString("ZDrovArdoUpdateProxy::checkPreUpdateStatus %1").arg(source));
    if (!fromUpdater) {
        setPreUpdateFlag(true);
        setPreUpdateClickSource(source);
    }
    monitor(PackageKey, true);
}

QMap<QString, QString> ZDrovArdoUpdateProxy::getArdoupdateStateInfo()
{
    logInfo("ZDrovArdoUpdateProxy::getArdoupdateStateInfo");
    if (isAutoUpdateMode() || (!m_statusChecked && sessionRunning()))
        return {};
    const QString version = getNewArdoVersionFromReg();
    if (version.isEmpty() || version == zrt::info::version())
        return {};

    QMap<QString, QString> info;
    if (m_statusChecked) {
        const os::Registry *store = statusStore();
        const QString status = store->value(Status).toString();
        info.insert(Status, status);
        info.insert(StatusDetail, status == UpdateError ? errorDetail(*store) : QString());
    }
    info.insert(NewVersion, version);
    return info;
}

void ZDrovArdoUpdateProxy::monitor(const QString &regPath, bool isPreUpdate)
{
    if (!m_regMonitor) {
        m_regMonitor = new ZDrovRegMonitor(this);
        connect(m_regMonitor, &ZDrovRegMonitor::changed, this, &ZDrovArdoUpdateProxy::onRegChanged);
    }
    m_regMonitor->setRegPath(regPath);
    m_regMonitor->monitor();
    m_monitorPreUpdate = isPreUpdate;
    if (!isPreUpdate)
        checkRegChangeInfo();
}

void ZDrovArdoUpdateProxy::onRegChanged()
{
    if (m_monitorPreUpdate)
        checkPreUpdateRegChangeInfo();
    else
        checkRegChangeInfo();
}

void ZDrovArdoUpdateProxy::checkRegChangeInfo()
{
    logInfo("ZDrovArdoUpdateProxy::checkRegChangeInfo");
    const os::Registry *store = statusStore();
    const QString status = store->value(Status).toString();
    if (status == m_status)
        return;
    m_status = status;
    QString detail;
    if (status == UpdateError) {
        detail = errorDetail(*store);
        m_statusDetail = detail;
    }
    if (!status.isEmpty())
        emit ardoUpdateStatusChanged(status, detail);
    if (status == UpdateError)
        reviewOffer();
}

void ZDrovArdoUpdateProxy::checkPreUpdateRegChangeInfo()
{
    logInfo("ZDrovArdoUpdateProxy::checkRegChangeInfo");
    zrt::ZVersionSettings store;
    store.beginGroup("zpacket");
    store.beginGroup("usersetting");
    const QString version = store.value("prever").toString();
    const int installState = store.value("InstallState", 0).toInt();
    if (version.isEmpty() || installState != 0)
        emit ardoPreUpdateStatusChanged(installState);
}

void ZDrovArdoUpdateProxy::clearStatus()
{
    os::Registry *store = statusStore();
    if (store->contains(Status))
        store->remove(Status);
    if (store->contains(StatusDetail))
        store->remove(StatusDetail);
    if (store->contains(StatusReason))
        store->remove(StatusReason);
}

bool ZDrovArdoUpdateProxy::monitorArdoupdate()
{
    for (const qint64 pid : updaterProcessIds()) {
        if (monitorPid(quint32(pid)))
            return true;
    }
    return false;
}

bool ZDrovArdoUpdateProxy::monitorPid(quint32 pid, bool startedHere)
{
    logInfo(QString("ZDrovArdoUpdateProxy::monitorPid %1").arg(pid));
    // The updater that this shell started is its child, taken by the child's own handle: it shows no program once its
    // main thread has ended, which a slow start may only hear of by then, and is waited on to its end all the same.
    // Ended and collected, its id may already be another process's, which is neither waited on nor asked for its
    // rights; the ended updater's handle tells of its end at once.
    std::shared_ptr<os::Process> process = startedHere ? os::Process::openChild(pid) : os::Process::open(pid);
    // Another user's process, such as one run with raised rights, may be seen but not waited on.
    const bool denied = !startedHere && process && process->isRunning() && os::processExecutablePath(pid).isEmpty();
    if (!process || denied) {
        logInfo(QString("ZDrovArdoUpdateProxy::monitorPid fail, getlasterror %1").arg(denied ? EACCES : ESRCH));
        if (denied) {
            logInfo("ZDrovArdoUpdateProxy::monitorPid fail but ardoupdate is running");
            m_monitorAccessDenied = true;
        }
        return false;
    }

    releaseProcessNotifier();
    // A refusal met on the way concerned another process: the updater that runs is waited on, and its end must not be
    // taken for one that still runs.
    m_monitorAccessDenied = false;
    m_updaterSeen = true;
    m_waitedProcess = process;
    m_processNotifier = new os::WaitNotifier(process, this);
    connect(m_processNotifier, &os::WaitNotifier::activated, this, &ZDrovArdoUpdateProxy::onProcessExit);
    return true;
}

void ZDrovArdoUpdateProxy::onGotArdoupdatePid(quint32 pid)
{
    logInfo(QString("ZDrovArdoUpdateProxy::onGotArdoupdatePid %1").arg(pid));
    if (pid == 0) {
        // Refused or failed: no process will report.
        if (!m_updaterSeen && !sessionRunning())
            reportUpdaterNotStarted(StartRefused);
        return;
    }
    m_updaterSeen = true;
    if (!monitorPid(pid, true))
        tryMonitorRunningArdoupdate(true);
}

void ZDrovArdoUpdateProxy::onProcessExit()
{
    logInfo("ZDrovArdoUpdateProxy::onProcessExit");
    releaseProcessNotifier();
    if (!sessionRunning())
        checkAndEmitFinishedUpdate();
    tryMonitorRunningArdoupdate(true);
}

void ZDrovArdoUpdateProxy::tryMonitorRunningArdoupdate(bool retry)
{
    logInfo(QString("ZDrovArdoUpdateProxy::tryMonitorRunningArdoupdate %1").arg(retry ? 1 : 0));
    if (sessionRunning() && monitorArdoupdate())
        return;
    if (m_monitorAccessDenied) {
        logInfo("ZDrovArdoUpdateProxy::bMonitorFailInLowPower 1");
        emit ardoUpdateStatusChanged(UpdateError, PatchRunning);
        m_monitorAccessDenied = false;
        if (!m_pollTimer) {
            m_pollTimer = new QTimer(this);
            m_pollTimer->setInterval(PollIntervalMs);
            connect(m_pollTimer, &QTimer::timeout, this, &ZDrovArdoUpdateProxy::onMonitorRunningArdoupdate);
        }
        if (!m_pollTimer->isActive()) {
            m_pollTimer->start();
            logInfo("ZDrovArdoUpdateProxy::monitor ardoupdate exit use timer");
        }
        return;
    }
    if (retry)
        QTimer::singleShot(RetryDelayMs, this, &ZDrovArdoUpdateProxy::onDelayRryMonitorRunningArdoupdate);
    else
        checkUpdateRestInfo();
}

void ZDrovArdoUpdateProxy::onDelayRryMonitorRunningArdoupdate()
{
    logInfo("ZDrovArdoUpdateProxy::onDelayRryMonitorRunningArdoupdate");
    tryMonitorRunningArdoupdate(false);
}

void ZDrovArdoUpdateProxy::onMonitorRunningArdoupdate()
{
    if (sessionRunning())
        return;
    logInfo("ZDrovArdoUpdateProxy::onMonitorRunningArdoupdate, ardoupdate is exit");
    m_pollTimer->stop();
    checkAndEmitFinishedUpdate();
    tryMonitorRunningArdoupdate(true);
}

void ZDrovArdoUpdateProxy::checkUpdateRestInfo()
{
    logInfo("ZDrovArdoUpdateProxy::checkUpdateRestInfo");
    os::Registry *store = statusStore();
    const QString status = store->value(Status).toString();
    const int runningPid = store->value(RunningPid, 0).toInt();
    if (status != UpdateError && runningPid == 0) {
        m_status = FinishedUpdate;
        checkAndEmitFinishedUpdate();
        clearStatus();
        reviewOffer();
        return;
    }
    const QString detail = store->value(StatusDetail).toString();
    if (m_status != UpdateError) {
        m_status = UpdateError;
        emit ardoUpdateStatusChanged(UpdateError, detail.isEmpty() ? Unknown : detail);
    }
    reviewOffer();
}

void ZDrovArdoUpdateProxy::checkAndEmitFinishedUpdate()
{
    os::Registry *store = statusStore();
    if (store->value(QuitByElevated, "false").toString() != QLatin1String("true"))
        emit ardoUpdateStatusChanged(FinishedUpdate, QString());
    if (store->contains(QuitByElevated))
        store->remove(QuitByElevated);
}

void ZDrovArdoUpdateProxy::releaseProcessNotifier()
{
    // It may be the notifier whose signal is being delivered.
    if (m_processNotifier) {
        m_processNotifier->setEnabled(false);
        m_processNotifier->deleteLater();
        m_processNotifier = nullptr;
    }
    m_waitedProcess.reset();
}

void ZDrovArdoUpdateProxy::watchUpdaterStart()
{
    if (!m_startDeadline) {
        m_startDeadline = new QTimer(this);
        m_startDeadline->setSingleShot(true);
        m_startDeadline->setInterval(StartDeadlineMs);
        connect(m_startDeadline, &QTimer::timeout, this, &ZDrovArdoUpdateProxy::onUpdaterStartDeadline);
    }
    m_startDeadline->start();
}

void ZDrovArdoUpdateProxy::onUpdaterStartDeadline()
{
    if (m_updaterSeen || sessionRunning() || !updaterProcessIds().isEmpty())
        return;
    reportUpdaterNotStarted(NoUpdaterProcess);
}

void ZDrovArdoUpdateProxy::reportUpdaterNotStarted(const QString &detail)
{
    if (m_startDeadline)
        m_startDeadline->stop();
    logInfo(QString("ZDrovArdoUpdateProxy::reportUpdaterNotStarted %1").arg(detail));
    os::Registry *store = statusStore();
    // The reason of an earlier error of the updater's does not explain this one.
    store->setValues({{Status, UpdateError}, {StatusDetail, detail}, {StatusReason, QString()}});
    checkRegChangeInfo();
}
