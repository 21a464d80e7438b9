#pragma once

#include <QHash>
#include <QObject>

#include <memory>

class ZIPCServerConnection;
class ZLocalListenerNotifier;

namespace os {
class LocalListener;
class LocalSocket;
} // namespace os

// Accepts service channels from processes of the same user. A subclass says what serves each of them.
class ZLocalServer : public QObject
{
    Q_OBJECT

public:
    explicit ZLocalServer(const QString &name, QObject *parent = nullptr);
    ~ZLocalServer() override;

    // Starts listening; without a name, under the one given last.
    bool serve(const QString &name = {});
    // Starts listening at a socket of the caller's choosing rather than under a name.
    bool serveAtPath(const QString &path);
    bool isListening() const;
    // Stops listening. The connections that exist go on.
    void stop();

protected:
    // The descriptor identifies the connection. It is not the system's: it is never 0 and never used again in this
    // process. The server keeps the result until it has finished; an empty one turns the peer away.
    virtual std::shared_ptr<ZIPCServerConnection> createConnection(quint32 socketDescriptor) = 0;

private:
    bool listen(std::unique_ptr<os::LocalListener> listener);
    void incomingConnection(os::LocalSocket socket);
    // Null when the subclass turned the peer away.
    std::shared_ptr<ZIPCServerConnection> open(os::LocalSocket socket);

    QString m_name;
    std::unique_ptr<os::LocalListener> m_listener;
    std::unique_ptr<ZLocalListenerNotifier> m_notifier;
    QHash<quint32, std::shared_ptr<ZIPCServerConnection>> m_connections;
};
