#include "zdrovaneipcserver.h"

#include "resourcemanagement/host/zdrovprocesshost.h"

ZDrovaneIPCServer::ZDrovaneIPCServer(const QString &name, ZDrovProcessHost *host)
    : ZLocalServer(name, host)
    , m_host(host)
{
}

std::shared_ptr<ZIPCServerConnection> ZDrovaneIPCServer::createConnection(quint32 socketDescriptor)
{
    return m_host->incomingConnection(socketDescriptor);
}
