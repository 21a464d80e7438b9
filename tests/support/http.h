#pragma once

#include <QByteArray>

#include <functional>

class QHostAddress;
class QTcpServer;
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

/// Has \a server listen through \a listen, again and again while the port is in use, for as long as a test waits. A
/// port freed a moment ago came from the range that the system hands out to outgoing connections, so another
/// program's connection may hold it for a while.
bool listenWhenFree(QTcpServer &server, const std::function<bool()> &listen);

/// Has \a server listen at \a port of \a address once nothing else holds it.
bool listenWhenFree(QTcpServer &server, const QHostAddress &address, quint16 port);

} // namespace test
