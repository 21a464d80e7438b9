// The entry points of the suite's tracing library. Spans stay on this machine and none is sampled out, so the entry
// points for the uploader, its security settings and sampling do not exist; callers skip what is missing.

#include "tracer.h"

using zotel::SpanContext;
using zotel::Tracer;

namespace {

constexpr char IsolateContext[] = "#zotel:isolate#";

// Valid until the same thread asks for the next text.
const char *lend(const SpanContext &context)
{
    thread_local char text[64];
    return qstrncpy(text, context.toText().constData(), sizeof text);
}

} // namespace

extern "C" {

void ardo_trace_init(const char *serviceName)
{
    Tracer::instance().start(serviceName);
}

void ardo_trace_shutdown()
{
    Tracer::instance().stop();
}

int ardo_is_tracing()
{
    return Tracer::instance().isRunning();
}

void ardo_trace_set_resource_attr(const char *key, const char *value)
{
    Tracer::instance().setResourceAttribute(key, value);
}

void ardo_trace_set_global_attr(const char *key, const char *value)
{
    Tracer::instance().setGlobalAttribute(key, value);
}

quint64 ardo_create_span(const char *name, qint32 kind, bool newTrace)
{
    Tracer &tracer = Tracer::instance();
    return tracer.beginSpan(name, kind, newTrace ? SpanContext() : tracer.currentContext());
}

quint64 ardo_create_span_with_parent(const char *name, qint32 kind, const char *parentContext)
{
    const SpanContext parent = SpanContext::fromText(parentContext);
    return parent.isValid() ? Tracer::instance().beginSpan(name, kind, parent) : ardo_create_span(name, kind, false);
}

void ardo_end_span(quint64 span)
{
    Tracer::instance().leave(span);
}

quint64 ardo_restore_context(const char *text)
{
    const SpanContext context = SpanContext::fromText(text);
    return context.isValid() || qstrcmp(text, IsolateContext) == 0 ? Tracer::instance().enterContext(context) : 0;
}

void ardo_detach_context(quint64 token)
{
    Tracer::instance().leave(token);
}

void ardo_set_attr_string(const char *key, const char *value)
{
    Tracer::instance().setAttribute(key, value);
}

void ardo_record_error(const char *type, const char *message)
{
    Tracer::instance().recordError(type, message);
}

const char *ardo_export_context()
{
    return lend(Tracer::instance().currentContext());
}

void ardo_stash_context(const char *key)
{
    Tracer::instance().stashContext(key);
}

const char *ardo_pop_stashed_context(const char *key)
{
    return lend(Tracer::instance().takeStashedContext(key));
}

} // extern "C"
