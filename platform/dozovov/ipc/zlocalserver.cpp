#include "zlocalserver.h"

#include "dozovov/ipc/zipcserverconnection.h"
#include "dozovov/ipc/zlocallistenernotifier.h"
#include "os/localsocket.h"
#include "zipcendpoint_p.h"

#include <atomic>
#include <vector>

ZLocalServer::ZLocalServer(const QString &name, QObject *parent)
    : QObject(parent)
    , m_name(name)
{
}

ZLocalServer::~ZLocalServer()
{
    stop();
}

bool ZLocalServer::serve(const QString &name)
{
    stop();
    if (!name.isEmpty())
        m_name = name;
    return listen(std::make_unique<os::LocalListener>(m_name));
}

bool ZLocalServer::serveAtPath(const QString &path)
{
    stop();
    return listen(os::LocalListener::atPath(path));
}

bool ZLocalServer::listen(std::unique_ptr<os::LocalListener> listener)
{
    if (!listener->isListening())
        return false;

    m_listener = std::move(listener);
    m_notifier = std::make_unique<ZLocalListenerNotifier>(
        *m_listener, [this](os::LocalSocket socket) { incomingConnection(std::move(socket)); });
    return true;
}

bool ZLocalServer::isListening() const
{
    return m_listener != nullptr;
}

void ZLocalServer::stop()
{
    m_notifier.reset();
    m_listener.reset();
}

void ZLocalServer::incomingConnection(os::LocalSocket socket)
{
    // Every peer that waits is accepted before the calls of any are served, so that what a call sends to all of them,
    // as a broadcast, reaches each that had connected before it.
    using AcceptError = os::LocalListener::AcceptError;
    std::vector<std::shared_ptr<ZIPCServerConnection>> opened;
    for (AcceptError error = AcceptError::None; m_listener;) {
        if (socket.isOpen()) {
            if (std::shared_ptr<ZIPCServerConnection> connection = open(std::move(socket)))
                opened.push_back(std::move(connection));
        } else if (error != AcceptError::OtherUser && error != AcceptError::Other) {
            // None waits, or there are no descriptors to take them with: the listener's notifier goes on from here.
            break;
        }
        socket = m_listener->accept(&error);
    }
    // A peer that connected while this process was busy, as a document process started together with the shell does,
    // has its first calls take effect now, ahead of the rest of this turn of the event loop: the shell's first frame
    // and the work that follows it.
    for (const std::shared_ptr<ZIPCServerConnection> &connection : opened)
        connection->m_endpoint->serveWaiting();
}

std::shared_ptr<ZIPCServerConnection> ZLocalServer::open(os::LocalSocket socket)
{
    static std::atomic<quint32> lastDescriptor{0};
    const quint32 descriptor = ++lastDescriptor;
    std::shared_ptr<ZIPCServerConnection> connection = createConnection(descriptor);
    if (!connection)
        return {};

    m_connections.insert(descriptor, connection);
    // Queued, so that the connection outlives its signal even when every other receiver lets go of it.
    const auto release = [this, descriptor] { m_connections.take(descriptor); };
    connect(connection.get(), &ZIPCServerConnection::connectionFinished, this, release, Qt::QueuedConnection);
    connection->m_endpoint->open(std::move(socket));
    return connection;
}
