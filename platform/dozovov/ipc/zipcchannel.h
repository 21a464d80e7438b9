#pragma once

#include "dozovov/ipc/zipcprocessor.h"

#include <thrift/async/TAsyncChannel.h>

class ZIPCEndpoint;

// Carries a generated client's calls to the peer. Call-backs run from the event loop, in the order of the replies;
// they never run for a call that is not answered or whose connection is lost. Calls on a channel that is not good
// are dropped.
class ZIPCChannel : public apache::thrift::async::TAsyncChannel
{
public:
    using Buffer = apache::thrift::transport::TMemoryBuffer;

    bool good() const override;
    bool error() const override { return !good(); }
    bool timedOut() const override { return false; }

    void sendAndRecvMessage(const VoidCallback &onReply, Buffer *message, Buffer *replyBuffer) override;
    void sendMessage(const VoidCallback &onSent, Buffer *message) override;
    // Throws: a message arrives only as the reply to a call.
    void recvMessage(const VoidCallback &onReceived, Buffer *message) override;

    // Drops the call-backs of all calls whose replies would go into this buffer.
    void forgetCalls(const Buffer *replyBuffer);
    // Where the frames sent so far on the connection end, as offsets into all that it sent; 0 without one.
    quint64 sentBytes() const;

protected:
    std::shared_ptr<ZIPCEndpoint> m_endpoint;
};

// A generated client that is safe to destroy while calls are under way, and that reads replies within the channels'
// limits. Make every client through it:
//     ZIPCClient<zdrovservicesCobClient> client(channel);
template <typename GeneratedClient>
class ZIPCClient final : public GeneratedClient
{
public:
    explicit ZIPCClient(std::shared_ptr<ZIPCChannel> channel)
        : GeneratedClient(channel, ipcProtocolFactory().get())
        , m_channel(std::move(channel))
    {
    }
    ZIPCClient(const ZIPCClient &) = delete;
    ZIPCClient &operator=(const ZIPCClient &) = delete;
    ~ZIPCClient() override { m_channel->forgetCalls(this->itrans_.get()); }

private:
    std::shared_ptr<ZIPCChannel> m_channel;
};
