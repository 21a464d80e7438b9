#pragma once

#include "spancontext.h"

#include <QElapsedTimer>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>

#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

class ZRotatingFile;

namespace zotel {

// Keeps the open spans of all threads, and appends each span that ends to "<service>.jsonl" in the trace folder as
// one JSON object. A thread's current context is the latest span or restored context that it has not ended.
class Tracer
{
public:
    static Tracer &instance();

    void start(const QString &serviceName);
    // Spans that are open can still be ended.
    void stop();
    bool isRunning() const;

    void setResourceAttribute(const QString &key, const QString &value);
    void setGlobalAttribute(const QString &key, const QString &value);

    // Both give a handle for leave(), or 0 while the tracer is not running.
    quint64 beginSpan(const QString &name, int kind, const SpanContext &parent);
    quint64 enterContext(const SpanContext &context);
    void leave(quint64 handle);

    SpanContext currentContext();
    void setAttribute(const QString &key, const QString &value);
    void recordError(const QString &type, const QString &message);

    void stashContext(const QByteArray &key);
    SpanContext takeStashedContext(const QByteArray &key);

private:
    struct Span
    {
        QJsonObject record;
        QJsonObject attributes;
        QJsonArray errors;
        QElapsedTimer duration;
    };

    struct Scope
    {
        quint64 handle;
        std::thread::id thread;
        SpanContext context;
        std::optional<Span> span;
    };

    Tracer() = default;

    Scope *currentScope();
    Span *currentSpan();
    void write(const Span &span);

    mutable std::mutex m_mutex;
    bool m_running = false;
    std::unique_ptr<ZRotatingFile> m_file;
    QJsonObject m_resource;
    QJsonObject m_globalAttributes;
    std::vector<Scope> m_scopes;
    quint64 m_lastHandle = 0;
    QHash<QByteArray, SpanContext> m_stash;
};

} // namespace zotel
