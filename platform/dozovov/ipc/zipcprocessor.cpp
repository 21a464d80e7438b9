/*
 * Binds a generated processor to the compact protocol with the channel limits, and keeps both it
 * and its handler for the life of the ZIPCProcessor.
 */
#include "zipcprocessor.h"

#include "dozovov/ipc/zipcframe.h"

#include <thrift/protocol/TCompactProtocol.h>

using namespace apache::thrift;

namespace {
constexpr int32_t MaxContainerSize = 65536;
}

std::shared_ptr<protocol::TProtocolFactory> ipcProtocolFactory()
{
    return std::make_shared<protocol::TCompactProtocolFactoryT<transport::TMemoryBuffer>>(ZIPCFrame::MaxSize,
                                                                                          MaxContainerSize);
}

// The base class takes its copy of the pointer first; only then is it moved into the member.
ZIPCProcessor::ZIPCProcessor(std::shared_ptr<async::TAsyncProcessor> generated, std::shared_ptr<void> handler)
    : TAsyncProtocolProcessor(generated, ipcProtocolFactory())
    , m_generated(std::move(generated))
    , m_handler(std::move(handler))
{
}

void ZIPCProcessor::process(std::function<void(bool)> done, std::shared_ptr<transport::TBufferBase> input,
                            std::shared_ptr<transport::TBufferBase> output)
{
    // A generated completion points at its processor without owning it.
    auto guarded = [generated = m_generated, done = std::move(done)](bool healthy) { done(healthy); };
    // From here the generated processor lives as long as any copy of the completion, even past
    // this object.
    TAsyncProtocolProcessor::process(std::move(guarded), std::move(input), std::move(output));
}
