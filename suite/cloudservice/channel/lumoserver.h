#pragma once

#include "dozovov/ipc/zlocalserver.h"

#include <QHash>

#include <memory>
#include <string>

class CloudService;

namespace ardo::lumo {
class lumoclientCobClient;
}
template <typename GeneratedClient>
class ZIPCClient;

// The service's channel: serves the calls of every shell and document process of the user, and sends them its
// events over their own connections.
class LumoServer : public ZLocalServer
{
    Q_OBJECT

public:
    explicit LumoServer(CloudService &service, QObject *parent = nullptr);
    ~LumoServer() override;

    static QString socketPath();
    // Beside the socket: why the last start did not serve, in words for the user, while no service serves since.
    static QString refusalPath();

    int clientCount() const { return m_clients.size(); }
    QList<quint32> clientIds() const { return m_clients.keys(); }
    bool hasClient(quint32 client) const { return m_clients.contains(client); }
    // To every client, or to one.
    void sendEvent(const std::string &name, const std::string &typeName, const std::string &payload);
    void sendEvent(quint32 client, const std::string &name, const std::string &typeName, const std::string &payload);

signals:
    void clientCountChanged(int count);

protected:
    // The id is the local server's own, never the system's descriptor, and is never used again: a connection that
    // finishes after another took its descriptor removes only its own client.
    std::shared_ptr<ZIPCServerConnection> createConnection(quint32 connectionId) override;

private:
    using EventClient = ZIPCClient<ardo::lumo::lumoclientCobClient>;

    CloudService &m_service;
    // By connection id.
    QHash<quint32, std::shared_ptr<EventClient>> m_clients;
};
