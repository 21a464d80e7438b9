// Watching a document process until it has connected, and stopping one that no window shows.

#include "zdrovclientprocessproxy.h"

#include "app/zdrovapplication.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/task/zasyncscheduler.h"
#include "dozovov/task/zthreadtaskposter.h"
#include "os/process.h"
#include "resourcemanagement/host/zdrovservicescobclient.h"
#include "resourcemanagement/process/zdrovclientcheckactivetask.h"
#include "resourcemanagement/resources/resourcesettings.h"

namespace {

// The value is read once into a function static, so a change in the registry takes effect only in
// the next run of the shell. With the default of 0 no process is ever stopped.
bool isEnableSuspend()
{
    static const bool enabled = readRegistryDword("enabeSuspend", 0) != 0;
    return enabled;
}

} // namespace

void ZDrovClientProcessProxy::startActiveChecker()
{
    static const bool enabled = readRegistryDword("enableDelayCheckActive", 1) != 0;
    if (!enabled)
        return;
    static const int intervalMs = readRegistryDword("checkActiveDelay", 5000);
    // Every start of the checker gets the full allowance of checks. A count left from an earlier
    // launch would bring the timeout forward.
    m_checkCount = 0;
    m_activeCheckTimer.start(intervalMs);
    ZxLoggerLite::writeInfo(
        ConnectionLogTag,
        QStringLiteral("ZDrovClientProcessProxy::startActiveChecker appName=%1 pid=%2").arg(appName()).arg(m_pid));
}

void ZDrovClientProcessProxy::stopActiveChecker()
{
    m_activeCheckTimer.stop();
    ZxLoggerLite::writeInfo(
        ConnectionLogTag,
        QStringLiteral("ZDrovClientProcessProxy::stopActiveChecker appName=%1 pid=%2").arg(appName()).arg(m_pid));
}

// Only asks the question. The task answers through its signal, and onCheckActiveResult() then
// decides. Without a scheduler no answer could come, so the checker ends instead of counting on.
void ZDrovClientProcessProxy::onDelayCheckActive()
{
    ++m_checkCount;
    dozovov::ZAsyncScheduler *scheduler = drovApp ? drovApp->asyncScheduler() : nullptr;
    if (!scheduler) {
        stopActiveChecker();
        return;
    }

    auto *task = new ZDrovClientCheckActiveTask(m_pid);
    // Connected before the task is scheduled, so that a quick answer is not lost. With this as the
    // context object, the connection ends together with the proxy.
    connect(task, &ZDrovClientCheckActiveTask::checkActiveResult, this, [this, pid = m_pid](bool alive) {
        // The process may have been launched anew since the question.
        if (pid == m_pid)
            onCheckActiveResult(alive);
    });
    ZxLoggerLite::writeError(
        ConnectionLogTag,
        QStringLiteral("ZDrovClientProcessProxy::onDelayCheckActive appName=%1 pid=%2 m_checkCount=%3")
            .arg(appName())
            .arg(m_pid)
            .arg(m_checkCount));
    scheduler->schedule(task);
}

void ZDrovClientProcessProxy::onCheckActiveResult(bool alive)
{
    if (!alive) {
        // Stopped first, because a receiver of the signal may launch the process again.
        stopActiveChecker();
        sendIpcConnectError("crash");
        // Comes back as onApplicationDestroyed, after the process host has told the documents that waited for it; the
        // manager then also forgets that the process was prestarted.
        reportProcessExit(true);
        return;
    }
    static const int maxChecks = readRegistryDword("checkActiveMax", 12);
    // Reached only while the process lives but the checker has not been stopped. With the
    // defaults, the twelfth check comes about 12 * 5000 ms = 60 s after the start, and its answer
    // reports the timeout. The process itself is left running.
    if (m_checkCount >= maxChecks) {
        sendIpcConnectError("timeout");
        stopActiveChecker();
    }
}

void ZDrovClientProcessProxy::setForeground(bool foreground)
{
    // A repeated call with the same value does nothing, so it neither posts a second suspension
    // nor starts the delay again.
    if (std::exchange(m_foreground, foreground) == foreground)
        return;
    if (foreground) {
        // Needed besides resume(), which returns at once unless the process is already stopped and
        // would leave a waiting suspension in place.
        withdrawSuspension();
        resume();
        m_quitPrestartedTask.reset();
    } else if (m_t != ZDrovPluginWidget::drovPluginWidgetEnd) {
        suspend();
        arrangeMemory();
    }
}

// Stopping takes several steps: a delayed task, a queued call back to this object's thread, a
// question to the process, and, if it agrees, the actual stop. The process can come to the
// foreground between any two of them, so the last step checks the state again.
void ZDrovClientProcessProxy::suspend()
{
    if (isEnableSuspend() && isStartingOrRunning())
        postSuspend();
}

void ZDrovClientProcessProxy::postSuspend()
{
    // Held in 64 bits so that the conversion to milliseconds cannot overflow an int. The default
    // of 5 gives 5000 ms.
    static const qint64 delaySeconds = readRegistryDword("suspendDelay", 5);
    m_suspendTask = taskPoster()->postDelayTask([this](const std::atomic_bool &) { _suspendProcessTaskProc(); },
                                                delaySeconds * 1000, "ZDrovClientProcessProxy::postSuspend");
    m_suspendTask->setCancelWhenDestroy();
}

// Dropping the task covers a suspension that is still waiting, and the new round covers a question
// that is already out. If it was asked in round 3, its answer finds round 4 and is ignored.
void ZDrovClientProcessProxy::withdrawSuspension()
{
    m_suspendTask.reset();
    ++m_suspendRound;
}

// On the task poster's thread.
void ZDrovClientProcessProxy::_suspendProcessTaskProc()
{
    QMetaObject::invokeMethod(this, &ZDrovClientProcessProxy::suspendImmediately, Qt::QueuedConnection);
}

void ZDrovClientProcessProxy::suspendImmediately()
{
    if (isEnableSuspend())
        _notifyClientSuspend(true);
}

void ZDrovClientProcessProxy::_notifyClientSuspend(bool suspend)
{
    // The round is captured when the question is asked, not when the answer arrives. Otherwise the
    // comparison would always succeed.
    const auto confirm = [this, round = m_suspendRound] {
        if (round == m_suspendRound)
            on_querySuspend_confirmed();
    };
    const auto onAnswer = [this, suspend, confirm](bool agreed) {
        if (suspend && agreed)
            QMetaObject::invokeMethod(this, confirm, Qt::QueuedConnection);
    };
    clientFor(m_t)->querySuspend(suspend, QCoreApplication::applicationPid(),
                                 {this, onAnswer, {}, "ZDrovClientProcessProxy::_notifyClientSuspend"});
}

// A process that could not be stopped is not called suspended: resume() would then tell it of a resume for nothing.
void ZDrovClientProcessProxy::on_querySuspend_confirmed()
{
    // The foreground flag is checked as well as the round, because a suspendImmediately() queued
    // before a withdrawal runs after it and asks under the new round.
    if (!m_foreground && isStartingOrRunning() && _suspendProcess(true))
        m_status = StatusSuspended;
}

bool ZDrovClientProcessProxy::_suspendProcess(bool suspend)
{
    ZxLoggerLite::writeInfo(LogTag, (suspend ? "suspendProcess suspend : " : "suspendProcess resume : ")
                                        + QString::number(m_pid));
    // In shell-less mode the document process is this one.
    if (!m_process || m_pid == QCoreApplication::applicationPid())
        return false;
    return suspend ? m_process->suspend() : m_process->resume();
}

void ZDrovClientProcessProxy::resume()
{
    if (m_status != StatusSuspended)
        return;
    withdrawSuspension();
    // The process must run again before it is told of the resume, since it cannot read a message
    // while it is stopped.
    _suspendProcess(false);
    _notifyClientSuspend(false);
    m_status = StatusRunning;
}
