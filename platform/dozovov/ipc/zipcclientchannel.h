#pragma once

#include "dozovov/ipc/zchannelnotifyhandler.h"
#include "dozovov/ipc/zipcchannel.h"
#include "os/localsocket.h"

#include <QObject>

// A client's connection to a ZLocalServer: carries the client's calls and serves the server's. It can connect again
// after a connection has ended; nothing of the old connection reaches the new one.
class ZIPCClientChannel : public ZIPCChannel
{
public:
    explicit ZIPCClientChannel(std::shared_ptr<ZChannelNotifyHandler> notifyHandler = {});
    ~ZIPCClientChannel() override;

    // Without a processor, the server's calls stay unanswered.
    void setServiceProcessor(std::shared_ptr<ZIPCProcessor> processor);

    // Calls can be made as soon as this returns true. It waits only while the server is too busy to queue the request.
    bool connectToServer(const QString &serverName, int timeoutMs);
    // The same for a server that listens at a path of its own choosing.
    bool connectToPath(const QString &path, int timeoutMs);
    // Gives what was sent a moment to leave, so that a process can say goodbye and exit. \a why, when given, is
    // this side's reason, which endReason() then tells.
    void disconnectFromServer(const QString &why = {});
    // Why the last connection ended, once its end is notified: the server's end of its stream, an error, or a close
    // of this side's.
    QString endReason() const { return m_endReason; }
    // Of the last connection, once its end is notified: a frame that ended past this offset of what was sent
    // (sentBytes()) never reached the server whole, and was not served.
    quint64 unreadFrom() const { return m_unreadFrom; }

    bool timedOut() const override { return m_timedOut; }

private:
    bool adopt(os::LocalSocket socket, os::LocalSocket::ConnectError error);
    void notify(std::function<void(ZChannelNotifyHandler &)> notification);

    const std::shared_ptr<ZChannelNotifyHandler> m_notifyHandler;
    std::shared_ptr<ZIPCProcessor> m_processor;
    bool m_timedOut = false;
    QString m_endReason;
    quint64 m_unreadFrom = 0;
    // Notifications are posted to this, and so die with the channel.
    QObject m_context;
};
