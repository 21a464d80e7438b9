#pragma once

#include <QHash>
#include <QList>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

class QSocketNotifier;
class QTcpSocket;
class QTimer;
class HttpRequest;

namespace os {
class TcpListener;
}

// The service's web pages, over HTTP on the loopback address at a port that the system picks. It answers only
// connections whose other end is a socket of this user, so that no secret needs to be in an address.
class PageServer : public QObject
{
    Q_OBJECT

public:
    // A page that is made for each request.
    struct Answer
    {
        int status = 200;
        QByteArray reason;
        QByteArray body;
        QByteArray type;
    };
    // The page at a request's path (without its query); none when it serves nothing there.
    using Pages = std::function<std::optional<Answer>(const QByteArray &path)>;

    static constexpr int MaxConnections = 100;
    // Connections taken from the queue before the event loop runs again, so that the user's own are served while
    // another user's are turned away.
    static constexpr int AcceptBatch = 256;
    // How long the server waits for descriptors or memory to come free before it takes connections again.
    static constexpr int OutOfResourcesRetryMs = 100;
    // A connection that sends nothing for so long is closed, so that idle ones cannot take every place.
    static constexpr int IdleTimeoutMs = 10'000;

    // accountName gives the signed-in account's name, empty when nobody is signed in.
    explicit PageServer(std::function<QString()> accountName, QObject *parent = nullptr);
    ~PageServer() override;

    // What an address at which nothing is served answers, a page that a person may see.
    static Answer notFound();

    bool start();
    // Asked after the fixed pages, in the order added.
    void addPages(Pages pages);
    // Such as "http://127.0.0.1:41234"; empty unless it listens.
    QString origin() const;

private:
    struct Connection;

    void acceptWaiting();
    void scheduleRelease();
    void serve(QTcpSocket *socket);
    void readFrom(QTcpSocket *socket);
    void respond(QTcpSocket *socket, const HttpRequest &request);
    void send(QTcpSocket *socket, int status, const QByteArray &reason, const QByteArray &body,
              const QByteArray &extraHeaders = {});
    bool isOwnHost(const QByteArray &host) const;
    QByteArray startPage() const;

    const std::function<QString()> m_accountName;
    std::unique_ptr<os::TcpListener> m_listener;
    std::unique_ptr<QSocketNotifier> m_waiting;
    QTimer *m_release = nullptr;
    QHash<QTcpSocket *, std::shared_ptr<Connection>> m_connections;
    QList<Pages> m_pages;
};
