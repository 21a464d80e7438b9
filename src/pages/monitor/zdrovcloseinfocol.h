#pragma once

#include "zdrovexport.h"

#include <QAbstractAnimation>
#include <QHash>
#include <QStringList>

/// Collects the steps of the close that is being watched, and reports them when the force-close dialog shows, is
/// clicked or goes away by itself.
class ZDROV_EXPORT ZDrovCloseInfoCol : public QObject
{
public:
    using Fields = QHash<QString, QString>;

    using QObject::QObject;

    /// Records a step, but only while a close is being watched.
    void setInfo(const QString &classType, const QString &mainType, const QString &subType, const QString &actionType,
                 int pid);
    void setInfo(const QString &classType, const QString &mainType, const QString &subType,
                 QAbstractAnimation::State state, int pid);
    QString getStep() const;
    /// The steps, newest first, as far as they fit \a maxLength; all of them when that is not positive.
    QString getSteps(int maxLength) const;
    void clearSteps();

    // The last step
    QString getClassType() const { return m_classType; }
    QString getMainType() const { return m_mainType; }
    QString getSubType() const { return m_subType; }
    QString getActionType() const { return m_actionType; }
    int getPid() const { return m_pid; }

    QString getFrom() const { return m_from; }
    void setFrom(const QString &from) { m_from = from; }
    int getTargetPageType() const { return m_targetPageType; }
    int getTargetPid() const { return m_targetPid; }
    void setTargetInfo(int targetPageType, int targetPid);
    Fields getExtraMap() const { return m_extraMap; }
    void setExtraMap(const Fields &fields) { m_extraMap = fields; }

    void sendShowInfo();
    void sendClickInfo(const Fields &fields);
    void sendClickInfo(const QString &click);
    void sendDlgAutoClose(const QString &reason);

private:
    Fields lastStepFields() const;
    static QString getProcessName(const QString &classType);
    static bool isHasCrash(const QString &processName, int pid);

    QString m_from;
    QString m_classType;
    QString m_mainType;
    QString m_subType;
    QString m_actionType;
    int m_pid = 0;
    int m_targetPageType = -1;
    int m_targetPid = 0;
    QStringList m_steps;
    Fields m_extraMap;
};

/// Records a step that concerns \a object with the process's collector, if there still is one.
void recordCloseStep(const QObject *object, const QString &mainType, const QString &subType = {},
                     int state = QAbstractAnimation::Running);
void postCloseMonitorStage(const QString &stage);
