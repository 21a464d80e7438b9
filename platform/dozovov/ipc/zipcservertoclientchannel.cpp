/*
 * Points a channel at an accepted connection's endpoint; a null connection sets none.
 */
#include "zipcservertoclientchannel.h"

#include "dozovov/ipc/zipcserverconnection.h"

ZIPCServerToClientChannel::ZIPCServerToClientChannel(const std::shared_ptr<ZIPCServerConnection> &connection)
{
    if (connection)
        m_endpoint = connection->m_endpoint;
}
