#pragma once

#include "zdrovexport.h"

#include <QObject>
#include <QStringList>

class QProcess;
class QTimer;

/// Runs one command of the flowchart and mind-map service and watches its output for a marker: found is
/// "success", a time-out "failure". A run either waits for the answer or announces it by resultReady().
class ZDROV_EXPORT ZFlowMindWorkerBase : public QObject
{
    Q_OBJECT

public:
    enum REQUESTTYPE {
        RequestSync = 1,
        RequestAsync = 2,
    };
    Q_ENUM(REQUESTTYPE)

    /// The command ends with its worker.
    ~ZFlowMindWorkerBase() override;

    /// Runs the command the way \a type asks; false for any other type.
    bool Run(REQUESTTYPE type);

    /// The program and its arguments.
    QString program() const { return m_program; }
    QStringList arguments() const { return m_arguments; }

signals:
    /// \a result is "success" or "failure"; \a async is true for a run of type RequestAsync.
    void resultReady(const QString &result, bool timedOut, bool async);

protected slots:
    void ReadOut();
    void TimeOut();

protected:
    /// \a program is started with \a arguments, without a shell in between.
    ZFlowMindWorkerBase(const QString &marker, const QString &program, const QStringList &arguments, int timeoutMs,
                        QObject *parent);

    bool Run();
    bool RunSync();

    QProcess *m_process = nullptr;
    QTimer *m_timer = nullptr;
    bool m_found = false;
    QString m_marker;
    QString m_program;
    QStringList m_arguments;
    int m_timeoutMs = 0;
    REQUESTTYPE m_requestType = RequestSync;
    /// All that the command has written so far.
    QString m_output;
};
