// Asks a web server whether an address answers, and fetches what it serves. It is a module of its own so that only a
// process that asks loads Qt's network library and what that library links.

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

#include <functional>

namespace {

constexpr int HttpOk = 200;

} // namespace

// Whether a GET of the address is answered with 200 within the time. It runs a local event loop meanwhile, which
// takes no user input.
extern "C" bool isUrlReachable(const QString &url, int timeoutMs)
{
    QNetworkRequest request{QUrl(url)};
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);

    QNetworkAccessManager network;
    const QNetworkReply *reply = network.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == HttpOk;
}

// Makes the object that later fetches go through, a child of the parent, so that the caller owns it.
extern "C" QObject *createUrlFetcher(QObject *parent)
{
    return new QNetworkAccessManager(parent);
}

// GETs the address with the headers through a fetcher that createUrlFetcher() made, and calls done once from the
// event loop with whether it was answered without an error, and the body. Nothing is called when the context is
// destroyed first.
extern "C" void fetchUrl(QObject *fetcher, const QString &url, const QList<QPair<QByteArray, QByteArray>> &headers,
                         QObject *context, const std::function<void(bool ok, const QByteArray &body)> &done)
{
    auto *network = qobject_cast<QNetworkAccessManager *>(fetcher);
    QNetworkRequest request{QUrl(url, QUrl::TolerantMode)};
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    for (const auto &header : headers)
        request.setRawHeader(header.first, header.second);
    if (!network) {
        QTimer::singleShot(0, context, [done] { done(false, {}); });
        return;
    }
    QNetworkReply *reply = network->get(request);
    QObject::connect(reply, &QNetworkReply::finished, context, [reply, done] {
        reply->deleteLater();
        done(reply->error() == QNetworkReply::NoError, reply->readAll());
    });
    QObject::connect(context, &QObject::destroyed, reply, &QNetworkReply::abort);
}
