#pragma once

#include <QObject>

class ZDrovCloseHandler;

/// Remembers, across closes, whether the last one hung, and what is to be done with a step that hangs.
class ZDrovMonitorStatusHandler : public QObject
{
    Q_OBJECT

public:
    enum HandlePolicy : int { HP_Wait = 0, HP_Continue = 1, HP_Abort = 2 };
    Q_ENUM(HandlePolicy)
    enum MonitorResult : int { MR_Finished = 0, MR_Abort = 1, MR_Timeout = 2 };
    Q_ENUM(MonitorResult)
    enum MonitorStatus : int { Status_Normal = 1, Status_Warning = 2, Status_Error = 3 };
    Q_ENUM(MonitorStatus)

    using QObject::QObject;

    /// A finished step leads to Status_Normal and a time-out to Status_Error; an abort changes nothing.
    void setMonitorResult(ZDrovCloseHandler *handler, MonitorResult result);
    MonitorStatus getStatus() const { return m_status; }

    HandlePolicy getHandlePolicy() const { return m_handlePolicy; }
    void setHandlePolicy(HandlePolicy policy) { m_handlePolicy = policy; }

private:
    void setStatus(MonitorStatus status) { m_status = status; }

    HandlePolicy m_handlePolicy = HP_Wait;
    MonitorStatus m_status = Status_Normal;
};

// Names for logs and statistics; a value without one gives its number.
QString handlePolicyName(ZDrovMonitorStatusHandler::HandlePolicy policy);
QString monitorResultName(ZDrovMonitorStatusHandler::MonitorResult result);
QString monitorStatusName(ZDrovMonitorStatusHandler::MonitorStatus status);
/// \a state is a QAbstractAnimation::State, or whatever a document process sent as one.
QString animationStateName(int state);
