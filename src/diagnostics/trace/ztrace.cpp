/*
 * Forwards span, attribute and context calls to the function table of ZTraceClient. Creating a
 * span, restoring a context and setting a global attribute go through startedLibrary(), which may
 * initialise tracing; the other calls use library() and take the table as it is. A null entry
 * makes a call return zero or an empty value, so handles and tokens use 0 for nothing to end or
 * detach. The scope classes own such a value and give it back in their destructors.
 */
#include "ztrace.h"

#include "diagnostics/trace/ztraceclient.h"

#include <utility>

namespace {

const ZTraceFunctions &library()
{
    return ZTraceClient::instance().functions();
}

// For the operations that begin tracing work: starts the library on the way, and gives no functions once stopped.
const ZTraceFunctions &startedLibrary()
{
    static const ZTraceFunctions none;
    ZTraceClient &client = ZTraceClient::instance();
    if (client.isStopped())
        return none;
    // The result is not needed: functions() gives null entries as long as no library is loaded.
    client.ensureInitialized();
    // Asked again because another thread may have stopped tracing during the initialisation.
    return client.isStopped() ? none : client.functions();
}

// Tracing must never break the operation that it watches.
template <typename Result, typename... Parameters, typename... Arguments>
Result callQuietly(Result (*function)(Parameters...), Arguments... arguments) noexcept
{
    try {
        return callIfResolved(function, arguments...);
    } catch (...) {
        // For a void function Result() is a valid void expression, so one template serves both
        // kinds.
        return Result();
    }
}

} // namespace

quint64 traceCreateSpan(const char *name, ZTraceKind kind, bool newTrace)
{
    return callQuietly(startedLibrary().createSpan, name, qint32(kind), newTrace);
}

quint64 traceCreateSpanWithParent(const char *name, ZTraceKind kind, const char *parentContext)
{
    return callQuietly(startedLibrary().createSpanWithParent, name, qint32(kind), parentContext);
}

void traceEndSpan(quint64 span)
{
    if (span != 0)
        callQuietly(library().endSpan, span);
}

QByteArray traceExportContext()
{
    return callIfResolved(library().exportContext);
}

void traceStashContext(const char *key)
{
    callIfResolved(library().stashContext, key);
}

QByteArray tracePopStashedContext(const char *key)
{
    return callIfResolved(library().popStashedContext, key);
}

void traceSetAttrString(const char *key, const char *value)
{
    if (key && value)
        callQuietly(library().setAttrString, key, value);
}

void traceSetAttrString(const char *key, const QString &value)
{
    traceSetAttrString(key, value.toUtf8().constData());
}

void traceNumberAttr(const char *key, qint64 value)
{
    // Sent as decimal text through the string attribute, so -5 arrives as "-5".
    traceSetAttrString(key, QByteArray::number(value).constData());
}

void traceRecordError(const char *type, const char *message)
{
    // Null texts become empty ones, so an error with a missing type or message is still recorded.
    callQuietly(library().recordError, type ? type : "", message ? message : "");
}

void traceSetGlobalAttr(const char *key, const char *value)
{
    if (key && value)
        callQuietly(startedLibrary().setGlobalAttr, key, value);
}

bool traceIsTracing()
{
    // A missing function gives 0, which reads as not tracing.
    return callIfResolved(library().isTracing) != 0;
}

bool traceIsInitialized()
{
    return ZTraceClient::instance().isInitialized();
}

bool traceIsStopped()
{
    return ZTraceClient::instance().isStopped();
}

ZTraceSpanScope::ZTraceSpanScope(const char *name, ZTraceKind kind, bool newTrace)
    : m_span(name ? traceCreateSpan(name, kind, newTrace) : 0)
{
}

ZTraceSpanScope::ZTraceSpanScope(const char *name, ZTraceKind kind, const char *parentContext)
    : m_span(name ? traceCreateSpanWithParent(name, kind, parentContext) : 0)
{
}

ZTraceSpanScope::ZTraceSpanScope(const char *name, ZTraceKind kind, const QByteArray &parentContext)
    : ZTraceSpanScope(name, kind, parentContext.constData())
{
}

ZTraceSpanScope::ZTraceSpanScope(ZTraceSpanScope &&other) noexcept
    : m_span(std::exchange(other.m_span, 0))
{
}

ZTraceSpanScope &ZTraceSpanScope::operator=(ZTraceSpanScope &&other) noexcept
{
    // Taking the other span first makes a self-move harmless: m_span becomes 0, the 0 is passed to
    // traceEndSpan(), which ignores it, and the span is put back.
    const quint64 span = std::exchange(other.m_span, 0);
    traceEndSpan(std::exchange(m_span, span));
    return *this;
}

ZTraceSpanScope::~ZTraceSpanScope()
{
    end();
}

void ZTraceSpanScope::end()
{
    // The handle is cleared as it is taken, so the destructor does nothing after an explicit
    // end().
    traceEndSpan(std::exchange(m_span, 0));
}

ZTraceSpanScope startTraceSpanIf(const char *name, bool enabled)
{
    return enabled ? ZTraceSpanScope(name, ZTraceKind::Step) : ZTraceSpanScope();
}

ZTraceSpanScope startTraceSpanIfTracing(const char *name)
{
    return startTraceSpanIf(name, traceIsTracing());
}

void traceMarker(const char *name)
{
    const ZTraceSpanScope span(name, ZTraceKind::Marker);
}

ZTraceContextScope::ZTraceContextScope(const char *context)
    : m_token(context ? callQuietly(startedLibrary().restoreContext, context) : 0)
{
}

// QByteArray::constData() is not null even for an empty array, so an empty context is passed on as
// an empty text and does not take the null path.
ZTraceContextScope::ZTraceContextScope(const QByteArray &context)
    : ZTraceContextScope(context.constData())
{
}

// The temporary from toUtf8() lives until the delegated constructor has returned, which is long
// enough for the call.
ZTraceContextScope::ZTraceContextScope(const QString &context)
    : ZTraceContextScope(context.toUtf8())
{
}

ZTraceContextScope::~ZTraceContextScope()
{
    if (m_token != 0)
        callIfResolved(library().detachContext, m_token);
}
