#pragma once

#include <QLocalSocket>

using LocalSocketError = QLocalSocket::LocalSocketError;

// Hears, from the event loop, what becomes of a ZIPCClientChannel's connection.
class ZChannelNotifyHandler
{
public:
    virtual ~ZChannelNotifyHandler() = default;

    virtual void onConnected() = 0;
    // Follows each onConnected() once, whichever side ended the connection.
    virtual void onDisconnected() = 0;
    // An attempt to connect has failed.
    virtual void onError(LocalSocketError error) = 0;
};
