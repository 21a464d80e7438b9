#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QSslKey>
#include <QStringList>
#include <QUrl>

class QTcpServer;
class QTcpSocket;

namespace test {

/// What the download server answers for one path.
struct DownloadRoute
{
    DownloadRoute(int status = 200, const QByteArray &body = {}, const QByteArray &location = {}, qint64 announced = -1,
                  qint64 holdAfter = -1)
        : status(status)
        , body(body)
        , location(location)
        , announced(announced)
        , holdAfter(holdAfter)
    {
    }

    int status = 200;
    QByteArray body;
    /// Sent as Location.
    QByteArray location;
    /// The Content-Length sent, -1 for the body's, or below -1 for none: the body then ends with the connection.
    qint64 announced = -1;
    /// Sends this many bytes of the body, then holds the connection open until the route is released.
    qint64 holdAfter = -1;
    /// Above 0, the body goes out at this many bytes a second, in tenths.
    qint64 bytesPerSecond = 0;
};

/// A route that sends its body slowly.
inline DownloadRoute slowRoute(const QByteArray &body, qint64 bytesPerSecond)
{
    DownloadRoute route(200, body);
    route.bytesPerSecond = bytesPerSecond;
    return route;
}

/// A certificate and its key, for an https server.
struct TestCertificate
{
    QSslCertificate certificate;
    QSslKey key;
};

/// Certificates made with the openssl program in a folder of the test's: a certificate authority, certificates that
/// it signs for 127.0.0.1 and for another host, and one for 127.0.0.1 signed by itself. Empty without the program.
struct TestCertificates
{
    static TestCertificates make(const QString &folder);
    bool isValid() const { return !authority.isNull() && !loopback.certificate.isNull(); }

    QSslCertificate authority;
    TestCertificate loopback;
    TestCertificate otherHost;
    TestCertificate selfSigned;
};

/// Serves routes over HTTP, or HTTPS with a certificate, on loopback. It logs each request's path.
class DownloadServer : public QObject
{
    Q_OBJECT

public:
    DownloadServer()
        : DownloadServer(TestCertificate{QSslCertificate(), QSslKey()})
    {
    }
    explicit DownloadServer(const TestCertificate &tls);
    ~DownloadServer() override;

    void addRoute(const QString &path, const DownloadRoute &route) { m_routes.insert(path, route); }
    /// Sends the rest of held bodies and closes their connections.
    void release();
    QUrl url(const QString &path) const;
    QStringList requests() const { return m_requests; }
    /// The value of a header of the last request for the path; null when it had none.
    QByteArray requestHeader(const QString &path, const QByteArray &name) const;
    /// Connections that are open.
    int openConnections() const { return m_open.size(); }

private:
    void accept();
    void read(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const QString &path);
    void trickle(QTcpSocket *socket, const QByteArray &body, qint64 bytesPerSecond);

    QTcpServer *m_server;
    TestCertificate m_tls;
    QHash<QString, DownloadRoute> m_routes;
    QStringList m_requests;
    /// The head of the last request for each path.
    QHash<QString, QByteArray> m_heads;
    QList<QTcpSocket *> m_open;
    QList<QPair<QTcpSocket *, QByteArray>> m_held;
};

} // namespace test
