#pragma once

#include <QByteArray>
#include <QString>

// Spans of the distributed trace. Everything here is safe on any thread, never fails, and does nothing while the
// tracing library is absent, switched off or stopped. Texts are UTF-8.
//
//     ZTraceSpanScope span("drov.open.local", ZTraceKind::Operation);
//     traceNumberAttr("ardo.open.count", files.size());

// The values are the tracing library's.
enum class ZTraceKind : qint32 {
    Operation = 0, // the first span of something that the user asked for
    Marker = 1,    // how an operation ended, or a notable moment in it
    Step = 2,
};

// Types for traceRecordError().
namespace ZTraceError {
constexpr char Environment[] = "ENV_ABN";
constexpr char InvalidParameter[] = "INVALID_PARAM";
constexpr char Business[] = "BIZ_ERR";
} // namespace ZTraceError

// Keys for traceStashContext() and tracePopStashedContext().
namespace ZTraceStash {
constexpr char SubWindowAdd[] = "DrovaneSubWindowAdd";
constexpr char ShowDelay[] = "DrovaneShowDelay";
constexpr char Startup[] = "DrovaneStartup";
} // namespace ZTraceStash

// A context under which new spans belong to no earlier trace.
constexpr char TraceIsolateContext[] = "#zotel:isolate#";

// Both give 0 when there is no span. newTrace is for operations that start in a dialog or a drag.
quint64 traceCreateSpan(const char *name, ZTraceKind kind, bool newTrace = false);
quint64 traceCreateSpanWithParent(const char *name, ZTraceKind kind, const char *parentContext);
void traceEndSpan(quint64 span);

// The current context as an opaque text, for the "traceparent" of a service call; empty when there is none.
QByteArray traceExportContext();

// Carry the current context over to a later event of this process.
void traceStashContext(const char *key);
QByteArray tracePopStashedContext(const char *key);

// These apply to the current span.
void traceSetAttrString(const char *key, const char *value);
void traceSetAttrString(const char *key, const QString &value);
void traceNumberAttr(const char *key, qint64 value);
void traceRecordError(const char *type, const char *message);

// An attribute of every later span.
void traceSetGlobalAttr(const char *key, const char *value);

bool traceIsTracing();
bool traceIsInitialized();
bool traceIsStopped();

// Owns a span, which ends with end() or with the scope. A null name gives no span.
class ZTraceSpanScope
{
public:
    ZTraceSpanScope() = default;
    explicit ZTraceSpanScope(const char *name, ZTraceKind kind = ZTraceKind::Step, bool newTrace = false);
    ZTraceSpanScope(const char *name, ZTraceKind kind, const char *parentContext);
    ZTraceSpanScope(const char *name, ZTraceKind kind, const QByteArray &parentContext);
    ZTraceSpanScope(ZTraceSpanScope &&other) noexcept;
    ZTraceSpanScope &operator=(ZTraceSpanScope &&other) noexcept;
    ~ZTraceSpanScope();

    void end();
    quint64 handle() const { return m_span; }

private:
    quint64 m_span = 0;
};

// A step span that does not start the tracing library by itself, as ZTraceSpanScope would:
//     const auto span = startTraceSpanIfTracing("drov.xmain.appInit");
// A function with many spans asks traceIsTracing() once and passes the answer to startTraceSpanIf().
[[nodiscard]] ZTraceSpanScope startTraceSpanIf(const char *name, bool enabled);
[[nodiscard]] ZTraceSpanScope startTraceSpanIfTracing(const char *name);

// A marker span that ends at once.
void traceMarker(const char *name);

// Makes an exported context the current one for the rest of the scope. A null pointer changes nothing.
class ZTraceContextScope
{
public:
    explicit ZTraceContextScope(const char *context);
    explicit ZTraceContextScope(const QByteArray &context);
    explicit ZTraceContextScope(const QString &context);
    ~ZTraceContextScope();
    Q_DISABLE_COPY_MOVE(ZTraceContextScope)

private:
    quint64 m_token = 0;
};
