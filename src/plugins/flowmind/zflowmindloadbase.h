#pragma once

#include "zdrovexport.h"

#include <QObject>
#include <QPointer>

class ZFlowMindQuery;
class ZFlowMindWorker;

/// Makes sure that the flowchart and mind-map service runs: finds a running one or starts one, and tells when it is
/// ready, either by waiting or by resultNotify(). Modules use it through a class of their own.
class ZDROV_EXPORT ZFlowMindLoadBase : public QObject
{
    Q_OBJECT

public:
    /// Always true: the answer comes as resultNotify().
    bool ServiceRequest();
    /// Waits for the query and, when no service runs, for the start of one.
    bool ServiceRequestSync();

    bool isReady() const { return m_ready; }
    QString lastResult() const { return m_lastResult; }

signals:
    void resultNotify(const QString &result);

protected:
    ZFlowMindLoadBase();

protected slots:
    void handleResults(const QString &result, bool timedOut, bool async);
    void handleResultsQuery(const QString &result, bool timedOut, bool async);

private:
    bool serviceQuery(int type);
    bool serviceStartup(int type);

    bool m_ready = false;
    bool m_found = false;
    bool m_startRequested = false;
    QString m_lastResult;
    QPointer<ZFlowMindWorker> m_worker;
    QPointer<ZFlowMindQuery> m_query;
};
