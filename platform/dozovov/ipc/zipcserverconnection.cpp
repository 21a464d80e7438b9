#include "zipcserverconnection.h"

#include "zipcendpoint_p.h"

ZIPCServerConnection::ZIPCServerConnection(std::shared_ptr<ZIPCProcessor> processor, quint32 socketDescriptor)
    : m_endpoint(std::make_shared<ZIPCEndpoint>())
    , m_socketDescriptor(socketDescriptor)
{
    m_endpoint->setProcessor(std::move(processor));
    connect(m_endpoint.get(), &ZIPCEndpoint::finished, this, &ZIPCServerConnection::connectionFinished);
}

ZIPCServerConnection::~ZIPCServerConnection()
{
    // A channel may keep the endpoint for much longer, but must not keep the handler with it.
    m_endpoint->close();
    m_endpoint->setProcessor(nullptr);
}

void ZIPCServerConnection::close()
{
    m_endpoint->close();
}
