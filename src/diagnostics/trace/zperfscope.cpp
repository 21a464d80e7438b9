/*
 * Sends begin and end marks to the performance tool, testing its switch before each call. The free
 * functions emit a log entry with its stub or a stub alone, and the scope classes pair a begin
 * with an end.
 */
#include "zperfscope.h"

#include <utility>

void perfMarkBegin(const char *name, const QString &detail)
{
    if (!isPerfToolEnabled())
        return;
    PerfProxy::PerfLogBegin2(PerfProxy::DefaultLogKind, name, detail);
    PerfProxy::PerfStubBegin(name);
}

void perfMarkEnd(const char *name, const QString &detail)
{
    if (!isPerfToolEnabled())
        return;
    PerfProxy::PerfLogEnd2(PerfProxy::DefaultLogKind, name, detail);
    PerfProxy::PerfStubEnd(name);
}

void perfStubBegin(const char *name)
{
    if (isPerfToolEnabled())
        PerfProxy::PerfStubBegin(name);
}

void perfStubEnd(const char *name)
{
    if (isPerfToolEnabled())
        PerfProxy::PerfStubEnd(name);
}

// While the tool is off the kind stays 0, so perfLogScopeEnd() emits no end without a begin, even
// if the tool is switched on meanwhile.
ZPerfLogScope::ZPerfLogScope(quint16 kind, const PerfProxy::ZEnvState &state)
{
    if (!isPerfToolEnabled())
        return;
    m_kind = kind;
    m_nameId = state.nameId;
    m_detailId = state.detailId;
    PerfProxy::PerfLogBegin(m_kind, m_nameId, m_detailId);
}

ZPerfStepScope::ZPerfStepScope(const char *name, const QString &detail)
    : m_name(name)
    , m_detail(detail)
{
    perfMarkBegin(name, detail);
}

void ZPerfStepScope::end()
{
    // Clearing the name first keeps the destructor from ending the step again after an explicit
    // end().
    if (const char *name = std::exchange(m_name, nullptr))
        perfMarkEnd(name, m_detail);
}
