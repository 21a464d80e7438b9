/*
 * Two listeners share one set of pages, counters and delays, so a page differs between them only
 * by its port, which is enough to make two origins. Each socket gathers its request until the head
 * is complete, then gets one answer and is closed. Everything runs on the event loop of the
 * object's thread, so a test must keep that loop running while it waits.
 */
#include "pageserver.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace test {

namespace {

constexpr char EndOfHead[] = "\r\n\r\n";

QUrl urlOf(const QTcpServer *server, const QString &path)
{
    // The path follows the port directly, so it must begin with a slash.
    return QUrl(QString("http://127.0.0.1:%1%2").arg(server->serverPort()).arg(path));
}

} // namespace

PageServer::PageServer()
    : m_trusted(new QTcpServer(this))
    , m_foreign(new QTcpServer(this))
{
    for (QTcpServer *server : {m_trusted, m_foreign}) {
        // No port is given, so the system picks a free one, which urlOf() reads back.
        server->listen(QHostAddress::LocalHost);
        connect(server, &QTcpServer::newConnection, this, [this, server] {
            // One signal may stand for several waiting connections, so the queue is emptied.
            while (QTcpSocket *socket = server->nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
        });
    }
}

PageServer::~PageServer() = default;

void PageServer::addPage(const QString &path, const QByteArray &body, const QByteArray &type)
{
    m_pages.insert(path, {type, body});
}

QUrl PageServer::trustedUrl(const QString &path) const
{
    return urlOf(m_trusted, path);
}

QUrl PageServer::foreignUrl(const QString &path) const
{
    return urlOf(m_foreign, path);
}

// A head may arrive in pieces, so what has come so far is kept in a property of the socket and
// joined with the next piece.
void PageServer::serve(QTcpSocket *socket)
{
    // A request is answered once its head is in; bodies are not read.
    const QByteArray head = socket->property("head").toByteArray() + socket->readAll();
    socket->setProperty("head", head);
    if (!head.contains(EndOfHead))
        return;
    // From "GET /a.html?x=1 HTTP/1.1" the target is "/a.html?x=1" and the key "/a.html". A
    // malformed line gives an empty target.
    const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
    const QString path = QUrl(QString::fromLatin1(requestLine.value(1))).path();
    // Unknown paths are counted too, and a delayed request counts before its answer leaves.
    ++m_requests[path];
    m_lastTargets.insert(path, requestLine.value(1));
    const auto page = m_pages.constFind(path);
    QByteArray answer;
    if (page == m_pages.constEnd()) {
        answer = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    } else {
        answer = "HTTP/1.1 200 OK\r\nContent-Type: " + page->first
                 + "\r\nContent-Length: " + QByteArray::number(page->second.size())
                 + "\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n" + page->second;
    }
    const int delay = m_delays.value(path);
    if (delay > 0) {
        // The rest of the request is not read.
        disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
        // With the socket as context, the timer's call is dropped if the socket goes first.
        QTimer::singleShot(delay, socket, [socket, answer] {
            socket->write(answer);
            socket->disconnectFromHost();
        });
    } else {
        socket->write(answer);
        socket->disconnectFromHost();
    }
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
}

} // namespace test
