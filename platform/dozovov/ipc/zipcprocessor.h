#pragma once

#include <thrift/async/TAsyncProtocolProcessor.h>

#include <memory>

// The compact protocol with the channels' limits. Use it for calls and for replies: without a container limit, a few
// bytes that announce a long list of records allocate gigabytes.
std::shared_ptr<apache::thrift::protocol::TProtocolFactory> ipcProtocolFactory();

// Joins a service's handler to a channel:
//     ZIPCProcessor::create<zdrovservicesAsyncProcessor>(std::make_shared<Handler>())
// The handler may keep a call's completion and run it later, on the channel's thread, or never. A completion that
// outlives its connection or the handler does nothing.
class ZIPCProcessor : public apache::thrift::async::TAsyncProtocolProcessor
{
public:
    template <typename GeneratedProcessor, typename Handler>
    static std::shared_ptr<ZIPCProcessor> create(std::shared_ptr<Handler> handler)
    {
        // Completions keep the generated processor alive. If that owned the handler, a handler that keeps a completion
        // would own itself.
        const std::shared_ptr<Handler> borrowed(std::shared_ptr<void>(), handler.get());
        return std::shared_ptr<ZIPCProcessor>(
            new ZIPCProcessor(std::make_shared<GeneratedProcessor>(borrowed), std::move(handler)));
    }

    void process(std::function<void(bool healthy)> done, std::shared_ptr<apache::thrift::transport::TBufferBase> input,
                 std::shared_ptr<apache::thrift::transport::TBufferBase> output) override;

private:
    ZIPCProcessor(std::shared_ptr<apache::thrift::async::TAsyncProcessor> generated, std::shared_ptr<void> handler);

    std::shared_ptr<apache::thrift::async::TAsyncProcessor> m_generated;
    std::shared_ptr<void> m_handler;
};
