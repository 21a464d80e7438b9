/*
 * Gets the service in two stages, a query of the running processes and, if that finds nothing, a
 * worker that launches it. The asynchronous request chains the stages through resultReady() and
 * returns at once; the synchronous one runs them in turn and blocks. Both share m_ready and
 * m_found, and once m_ready is set a request starts no further process.
 */
#include "zflowmindloadbase.h"

#include "zflowmindquery.h"
#include "zflowmindworker.h"
#include "zrt/zcmc.h"

namespace {
constexpr char PrivateServerSwitch[] = "FlowMindPrivateServer";
constexpr char Success[] = "success";
constexpr char Failure[] = "failure";
} // namespace

ZFlowMindLoadBase::ZFlowMindLoadBase()
    // A private server serves the pages: no local service is looked for or started.
    : m_ready(zrt::zcmc::support(PrivateServerSwitch))
{
}

bool ZFlowMindLoadBase::ServiceRequest()
{
    if (m_ready) {
        emit resultNotify(Success);
    } else if (!m_found) {
        auto *query = new ZFlowMindQuery(this);
        m_query = query;
        connect(query, &ZFlowMindWorkerBase::resultReady, this, &ZFlowMindLoadBase::handleResultsQuery);
        query->Run(ZFlowMindWorkerBase::RequestAsync);
    }
    return true;
}

void ZFlowMindLoadBase::handleResultsQuery(const QString &result, bool timedOut, bool async)
{
    // A query also reports "failure" for output that does not hold the marker yet. Such a result
    // comes without a time-out and changes nothing here, as more output may follow.
    if (!result.contains(Failure)) {
        m_ready = true;
        m_found = true;
        emit resultNotify(Success);
        return;
    }
    // Only a query that had its whole time and found nothing starts a service, and only once.
    if (timedOut && async && !m_startRequested) {
        m_startRequested = true;
        serviceStartup(ZFlowMindWorkerBase::RequestAsync);
    }
}

bool ZFlowMindLoadBase::ServiceRequestSync()
{
    if (m_ready)
        return true;
    if (!m_found) {
        // The outcome is read from m_found, which a successful synchronous query sets.
        serviceQuery(ZFlowMindWorkerBase::RequestSync);
        if (!m_found)
            return serviceStartup(ZFlowMindWorkerBase::RequestSync);
    }
    m_ready = true;
    return true;
}

bool ZFlowMindLoadBase::serviceQuery(int type)
{
    if (m_found)
        return false;
    auto *query = new ZFlowMindQuery(this);
    m_query = query;
    connect(query, &ZFlowMindWorkerBase::resultReady, this, &ZFlowMindLoadBase::handleResultsQuery);
    const bool ran = query->Run(ZFlowMindWorkerBase::REQUESTTYPE(type));
    // A synchronous run emits no resultReady(), so handleResultsQuery() is not called and the flag
    // has to be set here.
    if (ran && type == ZFlowMindWorkerBase::RequestSync)
        m_found = true;
    return ran;
}

bool ZFlowMindLoadBase::serviceStartup(int type)
{
    if (m_found)
        return false;
    auto *worker = new ZFlowMindWorker(this);
    m_worker = worker;
    connect(worker, &ZFlowMindWorkerBase::resultReady, this, &ZFlowMindLoadBase::handleResults);
    const bool ran = worker->Run(ZFlowMindWorkerBase::REQUESTTYPE(type));
    if (ran && type == ZFlowMindWorkerBase::RequestSync)
        m_ready = true;
    return ran;
}

void ZFlowMindLoadBase::handleResults(const QString &result, bool, bool)
{
    // Failures are passed on as well, so listeners may hear "failure" before "success".
    if (result.contains(Success))
        m_ready = true;
    m_lastResult = result;
    emit resultNotify(result);
}
