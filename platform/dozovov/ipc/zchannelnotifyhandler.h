#pragma once

// Why an attempt to connect failed. The numbers are those that the logs have always given.
enum class LocalSocketError : int {
    ConnectionRefused = 0,
    ServerNotFound = 2,
    SocketAccess = 3,
    SocketTimeout = 5,
    Unknown = -1,
};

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
