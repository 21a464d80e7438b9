#include "zflowmindworkerbase.h"

#include "util/unimplemented.h"

ZFlowMindWorkerBase::ZFlowMindWorkerBase(const QString &marker, const QString &program, const QStringList &arguments,
                                         int timeoutMs, QObject *parent)
    : QObject(parent)
    , m_marker(marker)
    , m_program(program)
    , m_arguments(arguments)
    , m_timeoutMs(timeoutMs)
{
    DROV_UNIMPLEMENTED();
}

bool ZFlowMindWorkerBase::Run(REQUESTTYPE type)
{
    DROV_UNIMPLEMENTED();
    m_requestType = type;
    return false;
}

bool ZFlowMindWorkerBase::Run()
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZFlowMindWorkerBase::RunSync()
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZFlowMindWorkerBase::ReadOut()
{
    DROV_UNIMPLEMENTED();
}

void ZFlowMindWorkerBase::TimeOut()
{
    DROV_UNIMPLEMENTED();
}
