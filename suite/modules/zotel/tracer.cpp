#include "tracer.h"

#include "dozovov/core/zrotatingfile.h"
#include "zrt/dirs.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonDocument>
#include <QUrl>

#include <algorithm>

namespace zotel {
namespace {
constexpr qint64 MaxFileSize = 4 * 1024 * 1024;
}

Tracer &Tracer::instance()
{
    // Never destroyed: the host's static destructors and late threads still end their spans.
    static auto *const tracer = new Tracer;
    return *tracer;
}

void Tracer::start(const QString &serviceName)
{
    const QString fileName = QString::fromLatin1(QUrl::toPercentEncoding(serviceName)) + ".jsonl";
    const std::lock_guard lock(m_mutex);
    m_file = std::make_unique<ZRotatingFile>(zrt::dirs::officeHome() + "/trace/" + fileName, MaxFileSize);
    m_resource.insert("service.name", serviceName);
    m_resource.insert("process.pid", QCoreApplication::applicationPid());
    m_running = true;
}

void Tracer::stop()
{
    const std::lock_guard lock(m_mutex);
    m_running = false;
}

bool Tracer::isRunning() const
{
    const std::lock_guard lock(m_mutex);
    return m_running;
}

void Tracer::setResourceAttribute(const QString &key, const QString &value)
{
    const std::lock_guard lock(m_mutex);
    m_resource.insert(key, value);
}

void Tracer::setGlobalAttribute(const QString &key, const QString &value)
{
    const std::lock_guard lock(m_mutex);
    m_globalAttributes.insert(key, value);
}

quint64 Tracer::beginSpan(const QString &name, int kind, const SpanContext &parent)
{
    const std::lock_guard lock(m_mutex);
    if (!m_running)
        return 0;
    const SpanContext context = parent.makeChild();
    Span span;
    span.record = {{"name", name},
                   {"kind", kind},
                   {"traceId", QLatin1String(context.traceId)},
                   {"spanId", QLatin1String(context.spanId)},
                   {"parentSpanId", QLatin1String(parent.spanId)},
                   {"start", QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)}};
    span.attributes = m_globalAttributes;
    span.duration.start();
    m_scopes.push_back({++m_lastHandle, std::this_thread::get_id(), context, std::move(span)});
    return m_lastHandle;
}

quint64 Tracer::enterContext(const SpanContext &context)
{
    const std::lock_guard lock(m_mutex);
    if (!m_running)
        return 0;
    m_scopes.push_back({++m_lastHandle, std::this_thread::get_id(), context, std::nullopt});
    return m_lastHandle;
}

void Tracer::leave(quint64 handle)
{
    const std::lock_guard lock(m_mutex);
    const auto scope = std::find_if(m_scopes.begin(), m_scopes.end(),
                                    [handle](const Scope &candidate) { return candidate.handle == handle; });
    if (scope == m_scopes.end())
        return;
    if (scope->span)
        write(*scope->span);
    m_scopes.erase(scope);
}

SpanContext Tracer::currentContext()
{
    const std::lock_guard lock(m_mutex);
    const Scope *scope = currentScope();
    return scope ? scope->context : SpanContext();
}

void Tracer::setAttribute(const QString &key, const QString &value)
{
    const std::lock_guard lock(m_mutex);
    if (Span *span = currentSpan())
        span->attributes.insert(key, value);
}

void Tracer::recordError(const QString &type, const QString &message)
{
    const std::lock_guard lock(m_mutex);
    if (Span *span = currentSpan())
        span->errors.append(QJsonObject{{"type", type}, {"message", message}});
}

void Tracer::stashContext(const QByteArray &key)
{
    const SpanContext context = currentContext();
    const std::lock_guard lock(m_mutex);
    m_stash.insert(key, context);
}

SpanContext Tracer::takeStashedContext(const QByteArray &key)
{
    const std::lock_guard lock(m_mutex);
    return m_stash.take(key);
}

Tracer::Scope *Tracer::currentScope()
{
    const auto scope = std::find_if(m_scopes.rbegin(), m_scopes.rend(), [](const Scope &candidate) {
        return candidate.thread == std::this_thread::get_id();
    });
    return scope == m_scopes.rend() ? nullptr : &*scope;
}

Tracer::Span *Tracer::currentSpan()
{
    Scope *scope = currentScope();
    return scope && scope->span ? &*scope->span : nullptr;
}

void Tracer::write(const Span &span)
{
    QJsonObject record = span.record;
    record.insert("durationNs", span.duration.nsecsElapsed());
    record.insert("attributes", span.attributes);
    record.insert("errors", span.errors);
    record.insert("resource", m_resource);
    m_file->appendLine(QJsonDocument(record).toJson(QJsonDocument::Compact));
}

} // namespace zotel
