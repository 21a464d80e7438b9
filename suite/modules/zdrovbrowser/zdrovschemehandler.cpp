/*
 * Answers a request for a custom scheme at once, from bytes that the given handler fills in; any
 * method but GET, a null handler and a handler that declines each end as not found.
 */
#include "zdrovschemehandler.h"

#include <QBuffer>
#include <QWebEngineUrlRequestJob>

ZDrovSchemeHandler::ZDrovSchemeHandler(IZxWebViewSchemeHandler *handler, QObject *parent)
    : QWebEngineUrlSchemeHandler(parent)
    , m_handler(handler)
{
}

void ZDrovSchemeHandler::requestStarted(QWebEngineUrlRequestJob *job)
{
    QByteArray data;
    QByteArray mimeType;
    if (job->requestMethod() != "GET" || !m_handler || !m_handler->serve(job->requestUrl(), &data, &mimeType)) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    // The job owns the buffer, so the bytes last as long as the engine may read them.
    auto *buffer = new QBuffer(job);
    buffer->setData(data);
    job->reply(mimeType.isEmpty() ? QByteArrayLiteral("application/octet-stream") : mimeType, buffer);
}
