#include "zdrovmonitorstatushandler.h"

#include "closemonitorlog.h"
#include "zdrovcloseinfocol.h"

#include <QMetaEnum>

namespace {

template <typename Enum>
QString enumeratorName(Enum value)
{
    const char *key = QMetaEnum::fromType<Enum>().valueToKey(value);
    return key ? QString::fromLatin1(key) : QString::number(value);
}

} // namespace

void ZDrovMonitorStatusHandler::setMonitorResult(ZDrovCloseHandler *, MonitorResult result)
{
    const QString last = monitorStatusName(m_status);
    if (result != MR_Abort)
        setStatus(result == MR_Finished ? Status_Normal : Status_Error);

    const QString now = monitorStatusName(m_status);
    const QString line = QString("ZDrovMonitorStatusHandler::setMonitorResult lastStatus %1; act %2 nowstatus %3")
                             .arg(last, monitorResultName(result), now);
    if (m_status != Status_Error) {
        logCloseInfo(line);
        return;
    }
    postCloseMonitorStage(QString("[CloseMonitor] [StateTransition] from=%1__to=%2").arg(last, now));
    logCloseWarning(line);
}

QString handlePolicyName(ZDrovMonitorStatusHandler::HandlePolicy policy)
{
    return enumeratorName(policy);
}

QString monitorResultName(ZDrovMonitorStatusHandler::MonitorResult result)
{
    return enumeratorName(result);
}

QString monitorStatusName(ZDrovMonitorStatusHandler::MonitorStatus status)
{
    return enumeratorName(status);
}

QString animationStateName(int state)
{
    static const QStringList names = {"Stoped", "Paused", "Running"};
    return names.value(state, QString::number(state));
}
