#include "zdrovclientcheckactivetask.h"

#include "os/process.h"

ZDrovClientCheckActiveTask::ZDrovClientCheckActiveTask(int pid)
    : m_pid(pid)
{
}

void ZDrovClientCheckActiveTask::runTask()
{
    m_active = m_pid < 1 || os::isProcessAlive(m_pid);
}

void ZDrovClientCheckActiveTask::onRunComplete()
{
    emit checkActiveResult(m_active);
}
