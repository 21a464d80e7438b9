/*
 * Forwards a generated client's calls to the connection's endpoint, if there is one. A call with a
 * reply registers its buffer and call-back there; a one-way call passes neither, so nothing is
 * kept waiting for it.
 */
#include "zipcchannel.h"

#include "zipcendpoint_p.h"

using apache::thrift::transport::TTransportException;

bool ZIPCChannel::good() const
{
    return m_endpoint && m_endpoint->isGood();
}

void ZIPCChannel::sendAndRecvMessage(const VoidCallback &onReply, Buffer *message, Buffer *replyBuffer)
{
    if (good())
        m_endpoint->call(*message, replyBuffer, onReply);
}

void ZIPCChannel::sendMessage(const VoidCallback &onSent, Buffer *message)
{
    if (!good())
        return;
    m_endpoint->call(*message, nullptr, {});
    // Not deferred: nothing would tell by then whether the client that it points at still exists.
    if (onSent)
        onSent();
}

void ZIPCChannel::recvMessage(const VoidCallback &, Buffer *)
{
    throw TTransportException(TTransportException::BAD_ARGS, "A service channel receives only replies to its calls");
}

quint64 ZIPCChannel::sentBytes() const
{
    return m_endpoint ? m_endpoint->sent() : 0;
}

void ZIPCChannel::forgetCalls(const Buffer *replyBuffer)
{
    // Dropping call-backs may run code that resets m_endpoint; the local copy keeps the endpoint
    // alive until forgetCalls() returns.
    if (const auto endpoint = m_endpoint)
        endpoint->forgetCalls(replyBuffer);
}
