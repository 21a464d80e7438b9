#pragma once

#include <QObject>

#include <memory>

class ZIPCEndpoint;
class ZIPCProcessor;

// The server's end of one accepted connection. It hands the peer's calls to the processor, one per turn of the event
// loop, but for those that the peer sent before it was accepted, which take effect as it is; it closes on a bad frame,
// on a call that cannot be read, and when it is destroyed.
class ZIPCServerConnection : public QObject
{
    Q_OBJECT

public:
    // The descriptor is the one that ZLocalServer::createConnection() was given.
    ZIPCServerConnection(std::shared_ptr<ZIPCProcessor> processor, quint32 socketDescriptor);
    ~ZIPCServerConnection() override;

    quint32 getSocketDescriptor() const { return m_socketDescriptor; }
    void close();

signals:
    // Emitted once, from the event loop, after all that the peer sent was delivered. A receiver may let go of the
    // connection.
    void connectionFinished();

private:
    friend class ZLocalServer;
    friend class ZIPCServerToClientChannel;

    const std::shared_ptr<ZIPCEndpoint> m_endpoint;
    const quint32 m_socketDescriptor;
};
