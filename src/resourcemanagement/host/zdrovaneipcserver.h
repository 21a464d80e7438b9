#pragma once

#include "dozovov/ipc/zlocalserver.h"

class ZDrovProcessHost;

/// The server to which all document processes connect. It hands each connection to the process host.
class ZDrovaneIPCServer : public ZLocalServer
{
public:
    ZDrovaneIPCServer(const QString &name, ZDrovProcessHost *host);

protected:
    std::shared_ptr<ZIPCServerConnection> createConnection(quint32 socketDescriptor) override;

private:
    ZDrovProcessHost *const m_host;
};
