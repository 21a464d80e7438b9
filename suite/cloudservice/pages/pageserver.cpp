#include "pageserver.h"

#include "os/tcplistener.h"
#include "pages/httprequest.h"
#include "pages/servicepages.h"

#include <QSocketNotifier>
#include <QTcpSocket>
#include <QTimer>

namespace {

const QByteArray HtmlType("text/html; charset=utf-8");
const QByteArray TextType("text/plain; charset=utf-8");

QByteArray escapeHtml(const QString &text)
{
    return text.toHtmlEscaped().toUtf8();
}

} // namespace

struct PageServer::Connection
{
    HttpRequest request;
    QTimer idle;
};

PageServer::PageServer(std::function<QString()> accountName, QObject *parent)
    : QObject(parent)
    , m_accountName(std::move(accountName))
{
}

PageServer::~PageServer()
{
    for (QTcpSocket *socket : m_connections.keys()) {
        socket->disconnect(this);
        delete socket;
    }
}

bool PageServer::start()
{
    auto listener = std::make_unique<os::TcpListener>();
    if (!listener->isListening())
        return false;
    m_listener = std::move(listener);
    m_waiting = std::make_unique<QSocketNotifier>(m_listener->descriptor(), QSocketNotifier::Read);
    connect(m_waiting.get(), &QSocketNotifier::activated, this, &PageServer::acceptWaiting);
    m_release = new QTimer(this);
    m_release->setSingleShot(true);
    connect(m_release, &QTimer::timeout, this, [this] {
        m_listener->releaseOverdue();
        scheduleRelease();
    });
    return true;
}

// Another user's connections that the listener holds go once each one's time is up, also when no more come.
void PageServer::scheduleRelease()
{
    if (const std::optional<std::chrono::milliseconds> left = m_listener->untilNextRelease())
        m_release->start(int(left->count()));
    else
        m_release->stop();
}

QString PageServer::origin() const
{
    if (!m_listener)
        return {};
    return QStringLiteral("http://127.0.0.1:%1").arg(m_listener->port());
}

void PageServer::acceptWaiting()
{
    using AcceptError = os::TcpListener::AcceptError;
    for (int taken = 0; taken < AcceptBatch && m_connections.size() < MaxConnections; ++taken) {
        AcceptError error = AcceptError::None;
        os::Descriptor descriptor = m_listener->accept(&error);
        if (error == AcceptError::NoneWaiting)
            break;
        if (error == AcceptError::OutOfResources) {
            // The connection stays queued, and the listener readable, until there are descriptors again.
            m_waiting->setEnabled(false);
            QTimer::singleShot(OutOfResourcesRetryMs, this,
                               [this] { m_waiting->setEnabled(m_connections.size() < MaxConnections); });
            scheduleRelease();
            return;
        }
        // Another user's connection has been reset already.
        if (error != AcceptError::None)
            continue;
        auto *socket = new QTcpSocket;
        if (!socket->setSocketDescriptor(descriptor.release())) {
            delete socket;
            continue;
        }
        serve(socket);
    }
    // Connections past the bound wait in the system's queue until a place is free.
    m_waiting->setEnabled(m_connections.size() < MaxConnections);
    scheduleRelease();
}

void PageServer::serve(QTcpSocket *socket)
{
    auto connection = std::make_shared<Connection>();
    connection->idle.setSingleShot(true);
    connection->idle.setInterval(IdleTimeoutMs);
    connect(&connection->idle, &QTimer::timeout, socket, &QTcpSocket::abort);
    connection->idle.start();
    m_connections.insert(socket, connection);
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
        m_connections.remove(socket);
        socket->deleteLater();
        // A place is free for a connection that waits.
        m_waiting->setEnabled(true);
    });
    readFrom(socket);
}

void PageServer::readFrom(QTcpSocket *socket)
{
    const std::shared_ptr<Connection> connection = m_connections.value(socket);
    if (!connection)
        return;
    const QByteArray bytes = socket->readAll();
    if (bytes.isEmpty() || connection->request.state() != HttpRequest::State::Incomplete)
        return;
    connection->idle.start();
    switch (connection->request.append(bytes)) {
    case HttpRequest::State::Incomplete:
        break;
    case HttpRequest::State::Bad:
        send(socket, 400, "Bad Request", "Bad request\n");
        break;
    case HttpRequest::State::Complete:
        respond(socket, connection->request);
        break;
    }
}

bool PageServer::isOwnHost(const QByteArray &host) const
{
    const QByteArray port = QByteArray::number(m_listener->port());
    return host == "127.0.0.1:" + port || host == "localhost:" + port;
}

void PageServer::respond(QTcpSocket *socket, const HttpRequest &request)
{
    // Pages of other sites that a browser has been led to send here name their own host.
    if (!request.header("host").isEmpty() && !isOwnHost(request.header("host"))) {
        send(socket, 400, "Bad Request", "Bad request\n");
        return;
    }
    if (request.method() != "GET") {
        send(socket, 405, "Method Not Allowed", "Method not allowed\n", "Allow: GET\r\n");
        return;
    }
    if (request.path() == "/") {
        send(socket, 200, "OK", startPage(), "Content-Type: " + HtmlType + "\r\n");
        return;
    }
    // The store's own pages of a file go before the page that only shows a file's address.
    for (const Pages &pages : qAsConst(m_pages)) {
        if (const std::optional<Answer> answer = pages(request.path())) {
            send(socket, answer->status, answer->reason, answer->body, "Content-Type: " + answer->type + "\r\n");
            return;
        }
    }
    if (const std::optional<servicepages::Page> page = servicepages::find(request.path())) {
        send(socket, 200, "OK", page->body, "Content-Type: " + page->type + "\r\n");
        return;
    }
    const Answer missing = notFound();
    send(socket, missing.status, missing.reason, missing.body, "Content-Type: " + missing.type + "\r\n");
}

// Like every page of the service it names its icon, so that the browser asks the origin for nothing after the page has
// loaded, when the port may no longer be the service's.
PageServer::Answer PageServer::notFound()
{
    return {404, "Not Found",
            "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Not found</title>"
            "<link rel=\"icon\" href=\"data:,\">"
            "<link rel=\"stylesheet\" href=\"/pages/page.css\"><script src=\"/pages/page.js\"></script></head>\n"
            "<body><h1>Not found</h1>\n<section><p>The cloud service has nothing to show at this address.</p></section>"
            "</body></html>\n",
            HtmlType};
}

void PageServer::send(QTcpSocket *socket, int status, const QByteArray &reason, const QByteArray &body,
                      const QByteArray &extraHeaders)
{
    QByteArray response = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\n";
    if (!extraHeaders.contains("Content-Type"))
        response += "Content-Type: " + TextType + "\r\n";
    response += extraHeaders;
    response += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    response += "Cache-Control: no-store\r\nX-Content-Type-Options: nosniff\r\n";
    // No page of the suite frames these, and one of another site must not, for what they show and offer to click.
    response += "Content-Security-Policy: frame-ancestors 'none'\r\nX-Frame-Options: DENY\r\n";
    response += "Connection: close\r\n\r\n";
    response += body;
    socket->write(response);
    // What else the peer sends is not read: the connection closes once the answer has left.
    socket->disconnectFromHost();
}

void PageServer::addPages(Pages pages)
{
    m_pages.append(std::move(pages));
}

QByteArray PageServer::startPage() const
{
    const QString account = m_accountName();
    const QByteArray who = account.isEmpty() ? QByteArray("Nobody is signed in.")
                                             : "Signed in as <strong>" + escapeHtml(account) + "</strong>.";
    return "<!DOCTYPE html>\n<html data-account=\"" + escapeHtml(account)
           + "\"><head><meta charset=\"utf-8\"><title>Cloud service</title>"
             "<link rel=\"icon\" href=\"data:,\">"
             "<link rel=\"stylesheet\" href=\"/pages/page.css\"><script src=\"/pages/page.js\"></script></head>\n"
             "<body><h1>Cloud service</h1>\n<section><p id=\"account\">"
           + who + "</p></section></body></html>\n";
}
