#pragma once

#include <QByteArray>

namespace zotel {

// Names a span within its trace. As text it is the "traceparent" of the W3C Trace Context standard.
struct SpanContext
{
    // Not valid when the text is anything else.
    static SpanContext fromText(const QByteArray &text);

    bool isValid() const { return !traceId.isEmpty(); }
    QByteArray toText() const;
    // A new span of the same trace; of a new trace when this is not valid.
    SpanContext makeChild() const;

    QByteArray traceId;
    QByteArray spanId;
};

} // namespace zotel
