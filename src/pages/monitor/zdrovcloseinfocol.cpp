#include "zdrovcloseinfocol.h"

#include "app/zdrovapplication.h"
#include "closemonitorlog.h"
#include "dozovov/stats/zdcinfoc.h"
#include "os/process.h"
#include "pages/close/closedescription.h"
#include "pages/plugin/zdrovpluginwidget.h"
#include "startup/core/zdrovstartup.h"
#include "util/settings/zdrovsettings.h"
#include "zdrovcloseerrorqueryfoceclosedlgproxy.h"
#include "zdrovclosehandlermonitormanger.h"
#include "zdrovmonitorstatushandler.h"
#include "zrt/product.h"

namespace {

ZDrovCloseInfoCol::Fields withMode(ZDrovCloseInfoCol::Fields fields)
{
    if (const ZDrovStartup *startup = drovApp ? drovApp->startupInfo() : nullptr)
        fields.insert("independentmode", boolName(startup->isIndependentMode()));
    return fields;
}

} // namespace

void ZDrovCloseInfoCol::setInfo(const QString &classType, const QString &mainType, const QString &subType,
                                const QString &actionType, int pid)
{
    const auto *manager = ZDrovCloseHandlerMonitorManger::instance();
    if (!manager || manager->isHashMonitorEmpty())
        return;
    m_classType = classType;
    m_mainType = mainType;
    m_subType = subType;
    m_actionType = actionType;
    m_pid = pid;
    m_steps.append(getStep());
}

void ZDrovCloseInfoCol::setInfo(const QString &classType, const QString &mainType, const QString &subType,
                                QAbstractAnimation::State state, int pid)
{
    setInfo(classType, mainType, subType, animationStateName(state), pid);
}

QString ZDrovCloseInfoCol::getStep() const
{
    return QString("%1|%2|%3").arg(m_mainType, m_subType, m_classType);
}

QString ZDrovCloseInfoCol::getSteps(int maxLength) const
{
    QString text;
    for (int i = m_steps.size() - 1; i >= 0; --i) {
        if (maxLength > 0 && text.size() + m_steps[i].size() > maxLength)
            break;
        text += QString::number(i) + '[' + m_steps[i] + ']';
    }
    return text;
}

void ZDrovCloseInfoCol::clearSteps()
{
    logCloseWarning(QString("ZDrovCloseInfoCol::clearSteps %1").arg(getSteps(-1)));
    m_steps.clear();
}

void ZDrovCloseInfoCol::setTargetInfo(int targetPageType, int targetPid)
{
    m_targetPageType = targetPageType;
    m_targetPid = targetPid;
}

ZDrovCloseInfoCol::Fields ZDrovCloseInfoCol::lastStepFields() const
{
    return withMode({{"process", QCoreApplication::applicationName()},
                     {"class_type", m_classType},
                     {"main_type", m_mainType},
                     {"sub_type", m_subType},
                     {"action_type", m_actionType},
                     {"iscrash", boolName(isHasCrash(getProcessName(m_classType), m_pid))},
                     {"from", m_from}});
}

void ZDrovCloseInfoCol::sendShowInfo()
{
    ZDrovCloseErrorQueryFoceCloseDlgProxy::instance()->setForceCloseClicked(false);
    Fields fields = lastStepFields();
    for (const char *key : {"steps", "close_type", "doc_state"}) {
        if (m_extraMap.contains(key))
            fields.insert(key, m_extraMap.value(key));
    }
    logCloseWarning(QString("ZDrovCloseErrorQueryFoceCloseDlg::sendShowInfo process=%1, classType=%2, mainType=%3, "
                            "subType=%4, actionType=%5, iscrash=%6, independentmode=%7, from=%8")
                        .arg(fields.value("process"), m_classType, m_mainType, m_subType, m_actionType,
                             fields.value("iscrash"), fields.value("independentmode"), m_from));
    dozovov::postEvent("abnormalprocesserror_forceclosed_show", fields);
}

void ZDrovCloseInfoCol::sendClickInfo(const Fields &fields)
{
    dozovov::postEvent("abnormalprocesserror_forceclosed_click", withMode(fields));
}

void ZDrovCloseInfoCol::sendClickInfo(const QString &click)
{
    sendClickInfo(Fields{{"click", click}, {"from", m_from}});
}

void ZDrovCloseInfoCol::sendDlgAutoClose(const QString &reason)
{
    Fields fields = lastStepFields();
    fields.insert("reason", reason);
    dozovov::postEvent("abnormalprocesserror_forceclosed_autoclose", fields);
}

QString ZDrovCloseInfoCol::getProcessName(const QString &classType)
{
    using W = ZDrovPluginWidget;
    for (const W::WidgetType type : {W::pageArdo, W::pageCalq, W::pageSlyd, W::pageMarrel}) {
        if (classType.endsWith(W::convertWidgetType(type)))
            return W::widgetType2AppName(type);
    }
    return {};
}

// A process takes itself off this list when it ends in order.
bool ZDrovCloseInfoCol::isHasCrash(const QString &processName, int pid)
{
    ZDrovBaseSettings settings;
    settings.beginGroup(zrt::productVersion() + '/' + processName + "/Application Settings");
    return settings.value("RestartAppInfo").toString().split(',').contains(QString::number(pid))
           && !os::isProcessAlive(pid);
}

void recordCloseStep(const QObject *object, const QString &mainType, const QString &subType, int state)
{
    if (const auto *manager = ZDrovCloseHandlerMonitorManger::instance()) {
        manager->getInfoCol()->setInfo(describeCloseObject(object), mainType, subType, animationStateName(state),
                                       clientPidOfCloseObject(object));
    }
}

void postCloseMonitorStage(const QString &stage)
{
    dozovov::postEvent("application_quit", {{"component", "drovane"}, {"stage", stage}});
}
