/*
 * Opens a client's connection, hands its socket to an endpoint and tells the handler what becomes
 * of it. Both ways to connect end the previous connection first and then meet in adopt(), which
 * makes a new endpoint for the socket. Whichever side ends the connection, disconnectFromServer()
 * does the clean-up.
 */
#include "zipcclientchannel.h"

#include "zipcendpoint_p.h"

namespace {

using ConnectError = os::LocalSocket::ConnectError;

constexpr int LingerMs = 1000;

LocalSocketError toLocalSocketError(ConnectError error)
{
    switch (error) {
    case ConnectError::NotFound:
        return LocalSocketError::ServerNotFound;
    case ConnectError::Refused:
        return LocalSocketError::ConnectionRefused;
    case ConnectError::AccessDenied:
        return LocalSocketError::SocketAccess;
    case ConnectError::TimedOut:
        return LocalSocketError::SocketTimeout;
    default:
        return LocalSocketError::Unknown;
    }
}

} // namespace

ZIPCClientChannel::ZIPCClientChannel(std::shared_ptr<ZChannelNotifyHandler> notifyHandler)
    : m_notifyHandler(std::move(notifyHandler))
{
}

ZIPCClientChannel::~ZIPCClientChannel()
{
    disconnectFromServer();
}

void ZIPCClientChannel::setServiceProcessor(std::shared_ptr<ZIPCProcessor> processor)
{
    // Kept here as well, because adopt() passes it to the endpoint of a later connection.
    m_processor = std::move(processor);
    if (m_endpoint)
        m_endpoint->setProcessor(m_processor);
}

bool ZIPCClientChannel::connectToServer(const QString &serverName, int timeoutMs)
{
    disconnectFromServer(QStringLiteral("a new connection replaces it"));
    ConnectError error = ConnectError::None;
    os::LocalSocket socket = os::LocalSocket::connect(serverName, timeoutMs, &error);
    return adopt(std::move(socket), error);
}

bool ZIPCClientChannel::connectToPath(const QString &path, int timeoutMs)
{
    disconnectFromServer(QStringLiteral("a new connection replaces it"));
    ConnectError error = ConnectError::None;
    os::LocalSocket socket = os::LocalSocket::connectToPath(path, timeoutMs, &error);
    return adopt(std::move(socket), error);
}

bool ZIPCClientChannel::adopt(os::LocalSocket socket, ConnectError error)
{
    m_timedOut = error == ConnectError::TimedOut;
    if (!socket.isOpen()) {
        notify([error](ZChannelNotifyHandler &handler) { handler.onError(toLocalSocketError(error)); });
        return false;
    }

    m_endpoint = std::make_shared<ZIPCEndpoint>();
    m_endpoint->setProcessor(m_processor);
    m_endpoint->open(std::move(socket));
    // Reached when the endpoint closes by itself, for instance after the peer's end of stream or a
    // malformed frame.
    QObject::connect(m_endpoint.get(), &ZIPCEndpoint::finished, &m_context, [this] { disconnectFromServer(); });
    notify(&ZChannelNotifyHandler::onConnected);
    return true;
}

void ZIPCClientChannel::disconnectFromServer(const QString &why)
{
    // Emptying m_endpoint first makes the channel not good at once, and a repeated call returns
    // early, so the end is notified once.
    const std::shared_ptr<ZIPCEndpoint> endpoint = std::exchange(m_endpoint, nullptr);
    if (!endpoint)
        return;
    // close() below queues finished(), which could otherwise arrive after a reconnect and end the
    // new connection.
    endpoint->disconnect(&m_context);
    // Has to be read before close(), which fills in a general reason where none is set and would
    // hide the caller's.
    const QString ended = endpoint->endReason();
    m_unreadFrom = endpoint->unreadFrom();
    if (!ended.isEmpty())
        m_endReason = ended;
    else
        m_endReason =
            why.isEmpty() ? QStringLiteral("closed by this side") : QStringLiteral("closed by this side: ") + why;
    notify(&ZChannelNotifyHandler::onDisconnected);
    endpoint->waitForBytesWritten(LingerMs);
    endpoint->close();
}

void ZIPCClientChannel::notify(std::function<void(ZChannelNotifyHandler &)> notification)
{
    if (!m_notifyHandler)
        return;
    // The lambda shares ownership of the handler, which therefore outlives the wait in the queue.
    // Queueing also keeps handlers from running inside connectToServer() or
    // disconnectFromServer().
    const auto deliver = [handler = m_notifyHandler, notification] { notification(*handler); };
    QMetaObject::invokeMethod(&m_context, deliver, Qt::QueuedConnection);
}
