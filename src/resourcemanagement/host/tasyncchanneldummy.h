#pragma once

#include <thrift/async/TAsyncChannel.h>

/// Carries nothing. It stands in for the channel of a client without a connection, to say whether that can be called.
class TAsyncChannelDummy : public apache::thrift::async::TAsyncChannel
{
public:
    using Buffer = apache::thrift::transport::TMemoryBuffer;

    explicit TAsyncChannelDummy(bool isGood)
        : m_isGood(isGood)
    {
    }

    bool good() const override { return m_isGood; }
    bool error() const override { return !m_isGood; }
    bool timedOut() const override { return !m_isGood; }

    void sendMessage(const VoidCallback &, Buffer *) override {}
    void recvMessage(const VoidCallback &, Buffer *) override {}
    void sendAndRecvMessage(const VoidCallback &, Buffer *, Buffer *) override {}

private:
    const bool m_isGood;
};
