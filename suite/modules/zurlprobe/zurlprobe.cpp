// Asks a web server whether an address answers. It is a module of its own so that only a process that asks loads Qt's
// network library and what that library links.

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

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
