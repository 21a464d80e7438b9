/*
 * Runs one child process and gathers its standard output until the marker turns up or the time is
 * over. The asynchronous way is driven by the process's output and a timer, which report through a
 * signal; the synchronous way loops in the caller's thread and returns its answer without one. The
 * gathered output and the found flag are not reset, so a worker is meant for a single run.
 */
#include "zflowmindworkerbase.h"

#include "os/childprocess.h"

#include <QElapsedTimer>
#include <QTimer>

namespace {
constexpr int ReadWaitMs = 30000;
constexpr char Success[] = "success";
constexpr char Failure[] = "failure";
} // namespace

ZFlowMindWorkerBase::ZFlowMindWorkerBase(const QString &marker, const QString &program, const QStringList &arguments,
                                         int timeoutMs, QObject *parent)
    : QObject(parent)
    , m_process(new os::ChildProcess(this))
    , m_timer(new QTimer(this))
    , m_marker(marker)
    , m_program(program)
    , m_arguments(arguments)
    , m_timeoutMs(timeoutMs)
{
}

ZFlowMindWorkerBase::~ZFlowMindWorkerBase()
{
    if (m_process->state() == QProcess::NotRunning)
        return;
    m_process->kill();
    // kill() returns before the process has ended; the wait lets it end while its QProcess still
    // exists.
    m_process->waitForFinished();
}

bool ZFlowMindWorkerBase::Run(REQUESTTYPE type)
{
    m_requestType = type;
    switch (type) {
    case RequestSync:
        return RunSync();
    case RequestAsync:
        return Run();
    }
    return false;
}

bool ZFlowMindWorkerBase::Run()
{
    // Connected before the start, so that no early output goes unnoticed.
    connect(m_process, &QProcess::readyReadStandardOutput, this, &ZFlowMindWorkerBase::ReadOut, Qt::UniqueConnection);
    m_process->start(m_program, m_arguments, QIODevice::ReadWrite);
    connect(m_timer, &QTimer::timeout, this, &ZFlowMindWorkerBase::TimeOut, Qt::UniqueConnection);
    m_timer->start(m_timeoutMs);
    return true;
}

bool ZFlowMindWorkerBase::RunSync()
{
    m_process->start(m_program, m_arguments, QIODevice::ReadWrite);
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < m_timeoutMs) {
        // Each wait is capped by the time left: with 100000 of 120000 ms gone it is 20000 ms, not
        // 30000.
        const int left = int(m_timeoutMs - elapsed.elapsed());
        m_process->waitForReadyRead(qMin(left, ReadWaitMs));
        // The marker may arrive in pieces, so the whole output so far is searched.
        m_output += QString::fromLocal8Bit(m_process->readAllStandardOutput());
        if (m_output.contains(m_marker))
            return true;
        // A command that has ended, or could not start, writes nothing more, so the rest of the
        // time is not waited out.
        if (m_process->state() == QProcess::NotRunning && !m_process->bytesAvailable())
            return false;
    }
    return false;
}

void ZFlowMindWorkerBase::ReadOut()
{
    m_output += QString::fromLocal8Bit(m_process->readAllStandardOutput());
    // Later output is still drained, but success is announced once.
    if (m_found)
        return;
    const bool async = m_requestType == RequestAsync;
    if (m_output.contains(m_marker)) {
        m_found = true;
        emit resultReady(Success, false, async);
    } else {
        emit resultReady(Failure, false, async);
    }
}

void ZFlowMindWorkerBase::TimeOut()
{
    // The timer keeps running after the marker is found, so the flag has to silence it.
    if (!m_found)
        emit resultReady(Failure, true, m_requestType == RequestAsync);
}
