#pragma once

#include <QObject>
#include <QVector>

struct ZTestAction
{
    QString name;
    QStringList arguments;
};

/// Plays the script of interface actions that the switch "runactions" holds: "newtab|sleep,3|changetab,1|closeapp".
class ZTestRunnerV2 : public QObject
{
    Q_OBJECT

public:
    static ZTestRunnerV2 *instance();

    /// Loads the script, if there is one, and starts it.
    void init();

private slots:
    bool runAction();

private:
    using QObject::QObject;

    void scheduleNextAction(qint64 delayMs);

    QVector<ZTestAction> m_actions;
    int m_nextAction = 0;
};
