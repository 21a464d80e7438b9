#pragma once

#include <QObject>

#include <memory>

class QThreadPool;
class ZIPCCallDispatcher;
class ZLocalListenerNotifier;

namespace os {
class LocalListener;
}

/// Answers one text request per connection, each on a thread of its own. Only the user's own processes can connect;
/// they find it at os::socketPath() of its name.
class ZIpcServer : public QObject
{
    Q_OBJECT

public:
    explicit ZIpcServer(QObject *parent = nullptr);
    ~ZIpcServer() override;

    /// Fails when a live server has the name. The dispatcher must last until stop().
    bool start(const QString &name, ZIPCCallDispatcher *dispatcher);
    /// Stops listening, and returns when all connections have been given up.
    void stop();
    /// Stops listening; the connections that were accepted go on.
    void close();

    bool isListening() const;
    /// The path of the socket while it listens.
    QString fullServerName() const;

    /// True from the stop() of any server to the next start().
    static bool isStopped();

protected:
    /// Takes over a connected socket's descriptor.
    virtual void incomingConnection(quintptr socketDescriptor);

private:
    ZIPCCallDispatcher *m_dispatcher = nullptr;
    std::unique_ptr<QThreadPool> m_pool;
    std::unique_ptr<os::LocalListener> m_listener;
    std::unique_ptr<ZLocalListenerNotifier> m_notifier;
};
