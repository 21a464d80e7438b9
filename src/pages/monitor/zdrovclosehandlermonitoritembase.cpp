/*
 * Runs the countdown of one close step. The constructor arms it, heartbeats that pass
 * isMatchType() restart, pause or stop it, and its expiry is passed on as timeout(). Once the
 * outcome is known, handle() records it and finishes or aborts a handler that still waits. The
 * timer, m_elapsedTimer, m_status and m_msec have to change together, because the time left after
 * a pause is worked out from them.
 */
#include "zdrovclosehandlermonitoritembase.h"

#include "closemonitorlog.h"
#include "heartbeatsteps.h"
#include "pages/close/closedescription.h"
#include "pages/close/zdrovclosehandler.h"
#include "zdrovclosehandlermonitormanger.h"

#include <limits>

ZDrovCloseHandlerMonitorItemBase::ZDrovCloseHandlerMonitorItemBase(ZDrovCloseHandler *handler, QObject *parent)
    : QObject(parent)
    , m_tag(handler)
    , m_closeHandler(handler)
{
    // Started here as well as in restart(), so that getElapsed() has a base even if no manager
    // exists and no countdown begins.
    m_elapsedTimer.start();
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &ZDrovCloseHandlerMonitorItemBase::onTimeout);
    if (const auto *manager = ZDrovCloseHandlerMonitorManger::instance())
        restart(manager->getTimeout());
}

ZDrovCloseHandlerMonitorItemBase::~ZDrovCloseHandlerMonitorItemBase() = default;

ZDrovCloseHandler *ZDrovCloseHandlerMonitorItemBase::getCloseHandler() const
{
    return m_closeHandler;
}

// The answer tells whose heartbeat it is, not whether anything changed: a matching one with an
// unknown action or a refused interval still gives true. For Running, 3000000000 ms is cut to
// 2147483647, while -500 becomes -1, which restart() refuses, leaving the countdown as it was.
bool ZDrovCloseHandlerMonitorItemBase::receiveHeartbeat(const QString &mainType, const QString &subType, int action,
                                                        qint64 nextHeartBeatMsc, qint64, const QMap<QString, QString> &)
{
    if (!isMatchType(mainType, subType))
        return false;
    // A next heartbeat too far off for an int stays far off instead of wrapping round; a negative one is refused.
    if (action == QAbstractAnimation::Stopped)
        stop();
    else if (action == QAbstractAnimation::Paused)
        pause();
    else if (action == QAbstractAnimation::Running)
        restart(int(qBound<qint64>(-1, nextHeartBeatMsc, std::numeric_limits<int>::max())));
    return true;
}

void ZDrovCloseHandlerMonitorItemBase::handle(ZDrovCloseHandler *handler,
                                              ZDrovMonitorStatusHandler::MonitorResult result)
{
    const auto *manager = ZDrovCloseHandlerMonitorManger::instance();
    if (!manager)
        return;
    ZDrovMonitorStatusHandler *status = manager->getStatusHandler();
    const auto policy = status->getHandlePolicy();
    const QString details = QString("%1 monitorResult %2 HandlePolicy %3")
                                .arg(describeCloseTarget(handler), monitorResultName(result), handlePolicyName(policy));
    logCloseInfo("ZDrovCloseHanlderMonitorBase::handle first " + details);
    // The policy was read before this call, so a change made while the result is being recorded
    // does not alter what happens to this handler.
    status->setMonitorResult(handler, result);
    logCloseInfo("ZDrovCloseHanlderMonitorBase::handle second " + details);

    // Finishing a handler that the user has just refused would close the document after all.
    if (!handler || handler->hasEnded())
        return;
    // Under any other policy the handler is left waiting.
    if (policy == ZDrovMonitorStatusHandler::HP_Continue)
        handler->finish();
    else if (policy == ZDrovMonitorStatusHandler::HP_Abort)
        handler->abort();
}

void ZDrovCloseHandlerMonitorItemBase::restart(int msec)
{
    // Zero is accepted and expires as soon as the event loop runs again.
    if (msec < 0) {
        log("restart msec invalid", msec);
        return;
    }
    log("restart", msec);
    m_status = QAbstractAnimation::Running;
    m_msec = msec;
    m_elapsedTimer.restart();
    m_timer.start(msec);
}

void ZDrovCloseHandlerMonitorItemBase::restart()
{
    if (m_status != QAbstractAnimation::Paused) {
        log("restart2 status not pause", m_msec);
    } else if (m_msec < 0) {
        // The time had run out before the pause, so the step expires now. Stopping comes first, so
        // that a slot of timeout() may start the countdown anew without having it undone.
        stop();
        onTimeout();
    } else {
        log("restart2", m_msec);
        restart(int(m_msec));
    }
}

void ZDrovCloseHandlerMonitorItemBase::pause()
{
    if (m_status != QAbstractAnimation::Running) {
        log("pause status not running");
        return;
    }
    log("pause");
    // Takes off the time since the last start: 10000 ms paused after 4000 leaves 6000, with which
    // restart() resumes. A timer that has fired leaves the status Running, so a pause after 12000
    // ms gives -2000. The status check above keeps a second pause from subtracting twice.
    m_msec -= m_elapsedTimer.elapsed();
    m_status = QAbstractAnimation::Paused;
    m_timer.stop();
}

void ZDrovCloseHandlerMonitorItemBase::stop()
{
    log("stop");
    m_msec = 0;
    // From here only restart(int) starts the countdown again; the resuming restart() ignores an
    // item that is not paused.
    m_status = QAbstractAnimation::Stopped;
    m_timer.stop();
}

void ZDrovCloseHandlerMonitorItemBase::setFinished()
{
    log("setFinished");
    stop();
    m_isFinished = true;
}

void ZDrovCloseHandlerMonitorItemBase::clearMonitorItem()
{
    logCloseInfo("ZDrovCloseHandlerMonitorItemBase::clearMonitorItem");
    stop();
    // A holder of a strong reference can keep the item beyond this point, so it must no longer
    // lead to the handler.
    m_closeHandler = nullptr;
    m_tag = nullptr;
    m_isFinished = false;
}

void ZDrovCloseHandlerMonitorItemBase::onTimeout()
{
    log("onTimeout");
    emit timeout();
}

void ZDrovCloseHandlerMonitorItemBase::log(const char *what) const
{
    logCloseInfo(QString("ZDrovCloseHandlerMonitorItemBase::%1 %2").arg(what, describeCloseTarget(m_closeHandler)));
}

void ZDrovCloseHandlerMonitorItemBase::log(const char *what, qint64 msec) const
{
    logCloseInfo(QString("ZDrovCloseHandlerMonitorItemBase::%1 %2 msec %3")
                     .arg(what, describeCloseTarget(m_closeHandler), QString::number(msec)));
}

bool ZDrovCloseHandlerMonitorItemBase::isMatchType(const QString &mainType, const QString &) const
{
    return mainType == HeartbeatStep::CloseCancelled;
}

bool ZDrovArdoPageCloseHandlerMonitorItem::isMatchType(const QString &mainType, const QString &) const
{
    using namespace HeartbeatStep;
    return QStringList{QueryCloseMainWindow, LaunchCloseMainWindow, MainWindowDestroyed, CloseCancelled}.contains(
        mainType);
}

bool ZDrovArdoSubPageCloseHandlerMonitorItem::isMatchType(const QString &mainType, const QString &) const
{
    using namespace HeartbeatStep;
    return QStringList{WriterQueryClose, SpreadsheetQueryClose, PresentationQueryClose, EmbeddedQueryClose,
                       CloseCancelled}
        .contains(mainType);
}
