/*
 * Answers HTTP requests for one prebuilt page from a server object that lives in a worker thread.
 * The constructor moves the server there, starts the thread and blocks until listening has been
 * tried, so the URL is fixed before a caller can read it. The destructor ends the thread's event
 * loop and joins it.
 */
#include "colourpage.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace {

constexpr char PagePath[] = "/colour.html";

} // namespace

class ColourPage::Server : public QTcpServer
{
public:
    explicit Server(const QColor &colour)
        : m_page("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Colour</title>"
                 "<link rel=\"icon\" href=\"data:,\"></head><body style=\"margin:0;background:"
                 + colour.name().toLatin1() + "\"></body></html>")
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
        });
    }

private:
    void answer(QTcpSocket *socket)
    {
        // A request may arrive in pieces, so what has come so far stays on the socket until the
        // blank line that ends the headers.
        QByteArray request = socket->property("request").toByteArray() + socket->readAll();
        socket->setProperty("request", request);
        if (!request.contains("\r\n\r\n"))
            return;
        // A query only tells the views that show the page apart.
        const QByteArray target = request.left(request.indexOf("\r\n")).split(' ').value(1);
        // /colour.html?view=3 is cut to /colour.html and gets the page, while another path gets a
        // 404 with an empty body.
        const QByteArray path = target.split('?').value(0);
        const QByteArray body = path == PagePath ? m_page : QByteArray();
        socket->write((path == PagePath ? "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\n"
                                        : "HTTP/1.1 404 Not Found\r\n")
                      + QByteArray("Cache-Control: no-store\r\nConnection: close\r\nContent-Length: ")
                      + QByteArray::number(body.size()) + "\r\n\r\n" + body);
        socket->disconnectFromHost();
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

    const QByteArray m_page;
};

ColourPage::ColourPage(const QColor &colour)
    : m_colour(colour)
    , m_thread(std::make_unique<QThread>())
    , m_server(new Server(colour))
{
    m_server->moveToThread(m_thread.get());
    // The server has no parent; its deferred deletion runs in its own thread as that thread
    // finishes.
    QObject::connect(m_thread.get(), &QThread::finished, m_server, &QObject::deleteLater);
    m_thread->start();
    quint16 port = 0;
    // The server has to listen in the thread it lives in, and blocking keeps the captured port
    // alive and set before it is read below.
    QMetaObject::invokeMethod(
        m_server,
        [&] {
            if (m_server->listen(QHostAddress::LocalHost))
                port = m_server->serverPort();
        },
        Qt::BlockingQueuedConnection);
    m_url = QUrl(QString("http://127.0.0.1:%1%2").arg(port).arg(PagePath));
}

ColourPage::~ColourPage()
{
    m_thread->quit();
    m_thread->wait();
}
