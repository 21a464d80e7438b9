/*
 * Answers requests with canned routes on a loopback port, over plain HTTP or TLS, and makes the
 * certificates for TLS by running the openssl program. A connection passes from the listening
 * server to accept(), then to read() until its request head is whole, and then to answer(), which
 * sends the body at once, in slow parts, or up to a point where it is held until release(). A
 * route must be there before its request is complete, as it is looked up only then. The open and
 * the held sockets are kept in two lists, which the disconnect handler clears of a socket before
 * that socket is deleted.
 */
#include "downloadserver.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QSslSocket>
#include <QTcpServer>
#include <QTimer>

#include <memory>

namespace test {

namespace {

/// Hands each connection over as a socket that speaks TLS when the server has a certificate.
class TlsServer : public QTcpServer
{
public:
    TlsServer(const TestCertificate &tls, QObject *parent)
        : QTcpServer(parent)
        , m_tls(tls)
    {
    }

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto *socket = new QSslSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        // Without a certificate the socket never starts encryption and carries plain TCP, so one
        // class serves both schemes.
        if (!m_tls.certificate.isNull()) {
            socket->setLocalCertificate(m_tls.certificate);
            socket->setPrivateKey(m_tls.key);
            // The client is not asked for a certificate of its own.
            socket->setPeerVerifyMode(QSslSocket::VerifyNone);
            socket->startServerEncryption();
        }
        // An override has to queue the socket itself, or nextPendingConnection() would never
        // return it.
        addPendingConnection(socket);
    }

private:
    TestCertificate m_tls;
};

bool openssl(const QString &folder, const QStringList &arguments)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start("openssl", arguments);
    // A program that cannot be started fails the wait, and one that crashed has no meaningful exit
    // code, so all three are checked.
    return process.waitForFinished() && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TestCertificate load(const QString &folder, const QString &name)
{
    // The key type has to match the one that EcKey asks for, or the key comes out null; so does
    // the certificate when its file is missing.
    return {QSslCertificate(readFile(folder + "/" + name + ".pem")),
            QSslKey(readFile(folder + "/" + name + ".key"), QSsl::Ec)};
}

// With -nodes the key is written without a passphrase, so it can be loaded without one.
const QStringList EcKey{"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"};

// Needs authority.pem and authority.key in the folder already. It makes a key and a request, then
// has the authority sign that request; the alternative name is given at signing, through the
// extension file.
bool signedCertificate(const QString &folder, const QString &name, const QString &altName)
{
    QFile extensions(folder + "/" + name + ".ext");
    if (!extensions.open(QIODevice::WriteOnly) || extensions.write(("subjectAltName=" + altName + "\n").toLatin1()) < 0)
        return false;
    // Closing flushes the line to disk before openssl reads it.
    extensions.close();
    return openssl(folder, QStringList{"req"} + EcKey
                               + QStringList{"-keyout", name + ".key", "-out", name + ".csr", "-subj", "/CN=" + name})
           && openssl(folder, {"x509", "-req", "-in", name + ".csr", "-CA", "authority.pem", "-CAkey", "authority.key",
                               "-CAcreateserial", "-days", "2", "-out", name + ".pem", "-extfile", name + ".ext"});
}

} // namespace

TestCertificates TestCertificates::make(const QString &folder)
{
    QDir().mkpath(folder);
    TestCertificates made;
    // The authority comes first because the next two are signed with it. The first failure skips
    // the rest, and the caller gets null certificates throughout.
    const bool ok =
        openssl(folder, QStringList{"req", "-x509"} + EcKey
                            + QStringList{"-keyout", "authority.key", "-out", "authority.pem", "-days", "2", "-subj",
                                          "/CN=Test authority"})
        && signedCertificate(folder, "loopback", "IP:127.0.0.1")
        && signedCertificate(folder, "otherhost", "DNS:elsewhere.test")
        && openssl(folder, QStringList{"req", "-x509"} + EcKey
                               + QStringList{"-keyout", "selfsigned.key", "-out", "selfsigned.pem", "-days", "2",
                                             "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"});
    if (!ok)
        return made;
    made.authority = QSslCertificate(readFile(folder + "/authority.pem"));
    made.loopback = load(folder, "loopback");
    made.otherHost = load(folder, "otherhost");
    made.selfSigned = load(folder, "selfsigned");
    return made;
}

DownloadServer::DownloadServer(const TestCertificate &tls)
    : m_server(new TlsServer(tls, this))
    , m_tls(tls)
{
    // No port is given, so the system picks a free one; url() asks the server for it.
    m_server->listen(QHostAddress::LocalHost);
    connect(m_server, &QTcpServer::newConnection, this, &DownloadServer::accept);
}

DownloadServer::~DownloadServer()
{
    // Open sockets belong to m_server and outlive this body. Cut off here, they cannot run
    // handlers that use m_open and m_held once those members are gone.
    for (QTcpSocket *socket : qAsConst(m_open))
        socket->disconnect(this);
}

QUrl DownloadServer::url(const QString &path) const
{
    // The path is filled in last, so an escape such as "%20" in it is not taken for a place marker
    // by a later arg().
    return QUrl(QStringLiteral("%1://127.0.0.1:%2%3")
                    .arg(m_tls.certificate.isNull() ? "http" : "https")
                    .arg(m_server->serverPort())
                    .arg(path));
}

void DownloadServer::accept()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        m_open.append(socket);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_open.removeAll(socket);
            // Goes backwards, since removing an entry shifts those after it.
            for (int i = m_held.size() - 1; i >= 0; --i)
                if (m_held.at(i).first == socket)
                    m_held.removeAt(i);
            // The socket is still emitting its signal here, so it must not be deleted at once.
            socket->deleteLater();
        });
        // Bytes that came before the connection to readyRead would not be announced again; with
        // none, this call finds no complete head and returns.
        read(socket);
    }
}

void DownloadServer::read(QTcpSocket *socket)
{
    // Each connection asks once; the answer ends it.
    const QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    // A head may arrive in pieces, so what has come so far is kept on the socket until the blank
    // line is there.
    socket->setProperty("request", request);
    if (!request.contains("\r\n\r\n") || socket->property("answered").toBool())
        return;
    socket->setProperty("answered", true);
    // "GET /a?b HTTP/1.1" gives the path "/a?b": the query is part of what routes are matched by.
    const QList<QByteArray> words = request.left(request.indexOf("\r\n")).split(' ');
    const QString path = words.size() > 1 ? QString::fromLatin1(words.at(1)) : QString();
    m_requests.append(path);
    m_heads.insert(path, request.left(request.indexOf("\r\n\r\n")));
    answer(socket, path);
}

QByteArray DownloadServer::requestHeader(const QString &path, const QByteArray &name) const
{
    const QList<QByteArray> lines = m_heads.value(path).split('\n');
    for (const QByteArray &line : lines) {
        const int colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

void DownloadServer::answer(QTcpSocket *socket, const QString &path)
{
    const auto found = m_routes.constFind(path);
    const DownloadRoute route = found == m_routes.constEnd() ? DownloadRoute{404, "not here"} : found.value();
    QByteArray head = "HTTP/1.1 " + QByteArray::number(route.status) + " Status\r\nConnection: close\r\n";
    if (!route.location.isEmpty())
        head += "Location: " + route.location + "\r\n";
    // With a body of 4 bytes, -1 announces 4, 10 announces 10 and so leaves the client 6 short,
    // and -2 sends no length.
    const qint64 length = route.announced == -1 ? route.body.size() : route.announced;
    if (length >= 0)
        head += "Content-Length: " + QByteArray::number(length) + "\r\n";
    socket->write(head + "\r\n");
    // A speed takes precedence: holdAfter is not looked at for such a route.
    if (route.bytesPerSecond > 0) {
        trickle(socket, route.body, route.bytesPerSecond);
        return;
    }
    if (route.holdAfter >= 0) {
        socket->write(route.body.left(int(route.holdAfter)));
        // With holdAfter 3, "abcdef" goes out as "abc" now and "def" at release; with 0, only the
        // head goes out now.
        m_held.append({socket, route.body.mid(int(route.holdAfter))});
        return;
    }
    socket->write(route.body);
    // Closes only after the written bytes have been sent.
    socket->disconnectFromHost();
}

void DownloadServer::trickle(QTcpSocket *socket, const QByteArray &body, qint64 bytesPerSecond)
{
    constexpr int TickMs = 100;
    // 5000 bytes a second make 500 a tick. 5 would make 0 and never finish, so the least is 1 byte
    // a tick, 10 a second.
    const int perTick = int(qMax<qint64>(1, bytesPerSecond * TickMs / 1000));
    // As the socket's child, the timer ends with it when the client leaves early.
    auto *timer = new QTimer(socket);
    // The count has to outlast this function and change between ticks, so the handler holds it by
    // pointer.
    auto sent = std::make_shared<int>(0);
    connect(timer, &QTimer::timeout, socket, [socket, body, perTick, sent, timer] {
        socket->write(body.mid(*sent, perTick));
        *sent += perTick;
        // An empty body closes the connection at the first tick.
        if (*sent >= body.size()) {
            timer->stop();
            socket->disconnectFromHost();
        }
    });
    timer->start(TickMs);
}

void DownloadServer::release()
{
    // The list is emptied first, because closing a socket can run the disconnect handler, which
    // edits m_held, during the loop.
    const auto held = std::exchange(m_held, {});
    for (const auto &each : held) {
        each.first->write(each.second);
        each.first->disconnectFromHost();
    }
}

} // namespace test
