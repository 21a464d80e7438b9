#pragma once

#include <QLocalServer>

#include <memory>

class QThreadPool;
class ZIPCCallDispatcher;

/// Answers one text request per connection, each on a thread of its own. Only the user's own processes can connect;
/// they find it at os::socketPath() of its name.
class ZIpcServer : public QLocalServer
{
    Q_OBJECT

public:
    explicit ZIpcServer(QObject *parent = nullptr);
    ~ZIpcServer() override;

    /// Fails when a live server has the name. The dispatcher must last until stop().
    bool start(const QString &name, ZIPCCallDispatcher *dispatcher);
    /// Stops listening, and returns when all connections have been given up.
    void stop();

    /// True from the stop() of any server to the next start().
    static bool isStopped();

protected:
    void incomingConnection(quintptr socketDescriptor) override;

private:
    ZIPCCallDispatcher *m_dispatcher = nullptr;
    std::unique_ptr<QThreadPool> m_pool;
};
