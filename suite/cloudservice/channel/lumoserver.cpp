/*
 * Serves the local socket and keeps one event client for each connection. createConnection() sets
 * up both directions: calls come in through a LumoHandler, and events go out through a channel
 * over the same connection. The connection id ties them together, and the entry goes when the
 * connection finishes.
 */
#include "lumoserver.h"

#include "channel/lumohandler.h"
#include "dozovov/ipc/zipcchannel.h"
#include "dozovov/ipc/zipcprocessor.h"
#include "dozovov/ipc/zipcserverconnection.h"
#include "dozovov/ipc/zipcservertoclientchannel.h"
#include "idl/lumo.h"
#include "idl/lumoclient.h"
#include "os/paths.h"

LumoServer::LumoServer(CloudService &service, QObject *parent)
    : ZLocalServer(QString(), parent)
    , m_service(service)
{
}

LumoServer::~LumoServer() = default;

// Empty when there is no runtime folder, as is refusalPath().
QString LumoServer::socketPath()
{
    const QString folder = os::runtimeDir();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/cloudservice.socket");
}

QString LumoServer::refusalPath()
{
    const QString folder = os::runtimeDir();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/cloudservice.refusal");
}

std::shared_ptr<ZIPCServerConnection> LumoServer::createConnection(quint32 connectionId)
{
    auto handler = std::make_shared<LumoHandler>(m_service, connectionId);
    auto connection = std::make_shared<ZIPCServerConnection>(
        ZIPCProcessor::create<ardo::lumo::lumoAsyncProcessor>(std::move(handler)), connectionId);
    m_clients.insert(connectionId,
                     std::make_shared<EventClient>(std::make_shared<ZIPCServerToClientChannel>(connection)));
    // The lambda holds the id and not the connection, since a shared pointer in the connection's
    // own signal would keep it alive.
    connect(connection.get(), &ZIPCServerConnection::connectionFinished, this, [this, connectionId] {
        // The count is announced only if an entry was really removed.
        if (m_clients.remove(connectionId))
            emit clientCountChanged(m_clients.size());
    });
    emit clientCountChanged(m_clients.size());
    return connection;
}

void LumoServer::sendEvent(const std::string &name, const std::string &typeName, const std::string &payload)
{
    // keys() is a copy, so the loop stays valid when a send ends a connection and its entry goes.
    for (const quint32 client : m_clients.keys())
        sendEvent(client, name, typeName, payload);
}

void LumoServer::sendEvent(quint32 client, const std::string &name, const std::string &typeName,
                           const std::string &payload)
{
    // A copy: sending may end the connection, and with it the client's entry.
    const std::shared_ptr<EventClient> events = m_clients.value(client);
    // A client that is gone or whose channel is no longer good is passed over without an error.
    if (events && events->getChannel()->good())
        events->event([](ardo::lumo::lumoclientCobClient *) {}, name, typeName, payload);
}
