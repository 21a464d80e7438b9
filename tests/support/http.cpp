/*
 * Sends raw requests to a server, taking the closing of the connection as the end of the answer,
 * and retries listening on ports that are in use.
 */
#include "http.h"

#include "peer.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QUrl>

namespace test {

QByteArray askHttp(const QUrl &origin, const QByteArray &request)
{
    QTcpSocket socket;
    socket.connectToHost(origin.host(), quint16(origin.port()));
    if (!socket.waitForConnected(Patience))
        return {};
    socket.write(request);
    QByteArray answer;
    // Events are handled during the wait, so a server in this same thread can answer.
    const bool closed = QTest::qWaitFor(
        [&] {
            answer += socket.readAll();
            return socket.state() == QAbstractSocket::UnconnectedState;
        },
        Patience);
    return closed ? answer + socket.readAll() : QByteArray();
}

HttpAnswer httpGet(const QUrl &origin, const QByteArray &target)
{
    const QByteArray answer =
        askHttp(origin, "GET " + target + " HTTP/1.1\r\nHost: " + origin.authority().toLatin1() + "\r\n\r\n");
    const int end = answer.indexOf("\r\n\r\n");
    // In "HTTP/1.1 200 OK" the code starts at character 9. An empty answer gives status 0.
    return {answer.mid(9, 3).toInt(), end < 0 ? QByteArray() : answer.mid(end + 4)};
}

bool listenWhenFree(QTcpServer &server, const std::function<bool()> &listen)
{
    // Any error but a port in use ends the wait too, so isListening() tells success from that.
    return QTest::qWaitFor([&] { return listen() || server.serverError() != QAbstractSocket::AddressInUseError; },
                           Patience)
           && server.isListening();
}

bool listenWhenFree(QTcpServer &server, const QHostAddress &address, quint16 port)
{
    return listenWhenFree(server, [&] { return server.listen(address, port); });
}

} // namespace test
