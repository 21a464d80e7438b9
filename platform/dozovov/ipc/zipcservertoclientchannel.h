#pragma once

#include "dozovov/ipc/zipcchannel.h"

class ZIPCServerConnection;

// The way back from a server into one of its clients, over that client's own connection. It does not keep the
// connection open: once that has ended, the channel is no longer good.
class ZIPCServerToClientChannel : public ZIPCChannel
{
public:
    explicit ZIPCServerToClientChannel(const std::shared_ptr<ZIPCServerConnection> &connection);
};
