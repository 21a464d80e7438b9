#include "controlchannel.h"

#include "dozovov/account/zcloudanswerlimit.h"
#include "dozovov/ipc/zlocallistenernotifier.h"
#include "os/localsocket.h"
#include "os/paths.h"

#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QSocketNotifier>

namespace {

constexpr int ConnectTimeoutMs = 2000;
constexpr int WriteTimeoutMs = 5000;
// A message of the largest size, escaped as JSON.
constexpr int MaxRequestBytes = 8 * 1024 * 1024;
constexpr int ChunkBytes = 64 * 1024;

QByteArray lineOf(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

bool writeAll(os::LocalSocket &socket, const QByteArray &bytes, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 count = socket.write(bytes.constData() + written, bytes.size() - written);
        if (count < 0)
            return false;
        written += count;
        if (written < bytes.size() && !socket.waitUntilWritable(int(deadline.remainingTime())))
            return false;
        if (deadline.hasExpired() && written < bytes.size())
            return false;
    }
    return true;
}

std::optional<QJsonObject> objectOf(const QByteArray &line)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(line, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

} // namespace

namespace controlchannel {

QString socketPath()
{
    const QString folder = os::runtimeDir();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/cloudservice.control");
}

std::optional<commands::Result> send(const QJsonObject &request)
{
    const QString path = socketPath();
    if (path.isEmpty())
        return std::nullopt;
    // The whole call, from the connect to the answer, waits no longer than the shell waits for the service: a service
    // that is stopped or hung takes the connection, or lets it wait in its backlog, and never answers.
    const QDeadlineTimer deadline(cloudanswer::LimitMs);
    const auto failed = commands::Result::failure(cloudanswer::noAnswerText() + QLatin1Char('.'));
    os::LocalSocket::ConnectError error = os::LocalSocket::ConnectError::None;
    os::LocalSocket socket = os::LocalSocket::connectToPath(path, ConnectTimeoutMs, &error);
    // Only a socket at which nobody listens means that no service runs; one that listens and does not take the
    // connection is a service that does not answer, whose store is not this command's to change.
    if (error == os::LocalSocket::ConnectError::TimedOut)
        return failed;
    if (!socket.isOpen())
        return std::nullopt;

    if (!writeAll(socket, lineOf(request), int(deadline.remainingTime())))
        return failed;
    QByteArray answer;
    char chunk[ChunkBytes];
    while (!answer.contains('\n')) {
        if (deadline.hasExpired() || !socket.waitUntilReadable(int(deadline.remainingTime())))
            return failed;
        const qint64 count = socket.read(chunk, sizeof chunk);
        if (count < 0)
            return failed;
        answer.append(chunk, int(count));
    }
    const std::optional<QJsonObject> object = objectOf(answer.left(answer.indexOf('\n')));
    return object ? commands::Result::fromJson(*object) : failed;
}

struct Server::Client
{
    os::LocalSocket socket;
    std::unique_ptr<QSocketNotifier> readable;
    QByteArray input;
};

Server::Server(Handler handler, QObject *parent)
    : QObject(parent)
    , m_handler(std::move(handler))
{
}

Server::~Server() = default;

bool Server::listen()
{
    m_listener = os::LocalListener::atPath(socketPath());
    if (!m_listener->isListening())
        return false;
    m_notifier = std::make_unique<ZLocalListenerNotifier>(
        *m_listener, [this](os::LocalSocket socket) { accept(std::move(socket)); });
    return true;
}

void Server::stopListening()
{
    m_notifier.reset();
    m_listener.reset();
}

void Server::accept(os::LocalSocket socket)
{
    const quint64 id = ++m_lastId;
    auto client = std::make_shared<Client>();
    client->socket = std::move(socket);
    client->readable = std::make_unique<QSocketNotifier>(client->socket.descriptor(), QSocketNotifier::Read);
    connect(client->readable.get(), &QSocketNotifier::activated, this, [this, id] { readFrom(id); });
    m_clients.insert(id, client);
}

void Server::readFrom(quint64 id)
{
    const std::shared_ptr<Client> client = m_clients.value(id);
    if (!client)
        return;
    char chunk[ChunkBytes];
    const qint64 count = client->socket.read(chunk, sizeof chunk);
    if (count < 0) {
        m_clients.remove(id);
        return;
    }
    client->input.append(chunk, int(count));
    const int end = client->input.indexOf('\n');
    if (end < 0) {
        if (client->input.size() > MaxRequestBytes)
            answer(id, commands::Result::failure(QStringLiteral("The request is too large.")));
        return;
    }
    client->readable->setEnabled(false);
    const std::optional<QJsonObject> request = objectOf(client->input.left(end));
    answer(id,
           request ? m_handler(*request) : commands::Result::failure(QStringLiteral("The request cannot be read.")));
}

void Server::answer(quint64 id, const commands::Result &result)
{
    const std::shared_ptr<Client> client = m_clients.take(id);
    if (client)
        writeAll(client->socket, lineOf(result.toJson()), WriteTimeoutMs);
}

} // namespace controlchannel
