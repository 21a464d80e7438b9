#pragma once

#include "zrt/perf/perfproxy.h"

// Marks for the performance tool, each one line at the place of use. All of them do nothing while the tool is off.
// The scopes keep the pointer to their name, so pass a literal.

// For callers whose detail text takes work to build.
inline bool isPerfToolEnabled()
{
    return PerfProxy::g_perfToolEnabled.load(std::memory_order_relaxed);
}

// A log entry together with the stub of the same name, for a step that ends in another function than it begins in.
void perfMarkBegin(const char *name, const QString &detail = {});
void perfMarkEnd(const char *name, const QString &detail = {});

// A stub alone.
void perfStubBegin(const char *name);
void perfStubEnd(const char *name);

// A log entry that lasts until the end of the scope, or until perfLogScopeEnd().
class ZPerfLogScope
{
public:
    ZPerfLogScope(quint16 kind, const char *name, const QString &detail = {})
    {
        if (!isPerfToolEnabled())
            return;
        m_kind = kind;
        PerfProxy::PerfLogBegin2(kind, name, detail, &m_nameId, &m_detailId);
    }
    ZPerfLogScope(quint16 kind, const PerfProxy::ZEnvState &state);
    ~ZPerfLogScope() { perfLogScopeEnd(); }
    Q_DISABLE_COPY_MOVE(ZPerfLogScope)

    void perfLogScopeEnd() noexcept
    {
        if (m_kind != 0 && isPerfToolEnabled())
            PerfProxy::PerfLogEnd(m_kind, m_nameId, m_detailId);
        m_kind = 0;
    }

private:
    quint16 m_kind = 0;
    quint16 m_nameId = 0;
    quint16 m_detailId = 0;
};

// The usual mark, a log entry around the rest of the scope:
//     ZPerfScope perf("ZDrovTabBar2024::ZDrovTabBar2024");
class ZPerfScope : public ZPerfLogScope
{
public:
    explicit ZPerfScope(const char *name, const QString &detail = {})
        : ZPerfLogScope(PerfProxy::DefaultLogKind, name, detail)
    {
    }
};

// A log entry and its stub around the rest of the scope, or until end(): a named step of starting or opening.
class ZPerfStepScope
{
public:
    explicit ZPerfStepScope(const char *name, const QString &detail = {});
    ~ZPerfStepScope() { end(); }
    Q_DISABLE_COPY_MOVE(ZPerfStepScope)

    void end();

private:
    const char *m_name;
    QString m_detail;
};

// A stub alone around the rest of the scope.
class ZPerfStubScope
{
public:
    explicit ZPerfStubScope(const char *name)
        : m_name(name)
    {
        perfStubBegin(name);
    }
    ~ZPerfStubScope() { perfStubEnd(m_name); }
    Q_DISABLE_COPY_MOVE(ZPerfStubScope)

private:
    const char *m_name;
};
