#pragma once

#include <QByteArray>

class QUrl;

namespace test {

/// The whole answer of an HTTP server on loopback to the request's bytes, once the server has closed the connection;
/// nothing from a connection that stays open.
QByteArray askHttp(const QUrl &origin, const QByteArray &request);

struct HttpAnswer
{
    int status = 0;
    QByteArray body;
};

/// The answer to a GET of the target (path and query) at the origin, named by its host and port as a browser names it.
HttpAnswer httpGet(const QUrl &origin, const QByteArray &target);

} // namespace test
