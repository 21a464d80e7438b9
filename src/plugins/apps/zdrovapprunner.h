#pragma once

#include "zdrovexport.h"

#include <QObject>
#include <QVariantMap>

/// Runs the app of the app manager that a document process or a later launch asks for. The requester learns nothing
/// of the outcome; each step is told to the statistics as the app-run monitor event.
class ZDROV_EXPORT ZDrovAppRunner : public QObject
{
    Q_OBJECT

public:
    explicit ZDrovAppRunner(QObject *parent = nullptr);
    ~ZDrovAppRunner() override;

    /// The app manager's text for a result code; "failed" for a code that it does not know.
    static QString appRunResultText(int code);
    /// Posts the monitor event of one step of a run. \a session carries the run's id, last step and its time, and is
    /// brought up to date.
    static void postAppRunMonitorEvent(QVariantMap &session, const QString &appId, const QString &operation,
                                       const QString &result, const QString &source);
    static void postAppCenterPlatformFailEvent(const QString &appId, const QString &source, const QString &position,
                                               const QString &reason);
    /// Whether this installation reports app runs; decided once per process.
    static bool isAppRunReportEnabled();

public slots:
    void on_processHost_drovRunApp(const QString &appId, const QString &src, const QString &arguments);

protected slots:
    void onAppMgrLoaded();
    void onAppLoaded();
    void onAppLoadFailed();
    void onAppLoadCanceled();

protected:
    void runApp();

private:
    struct RunnerParams
    {
        QString appId;
        QString src;
        QVariantMap params;

        bool isValid() const { return !appId.isEmpty(); }
        void clear() { *this = {}; }
    };

    void postMonitorEvent(const QString &operation, int code, const QString &source);
    /// Whether the signal that is being handled comes from the pending app's object.
    bool isFromPendingApp() const;

    RunnerParams m_runnerParams;
};
