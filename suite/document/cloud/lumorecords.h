#pragma once

#include "dozovov/ipc/zipcchannel.h"
#include "idl/lumoclient.h"

#include <functional>
#include <memory>
#include <string>

#include <thrift/transport/TBufferTransports.h>

// The records of the cloud service's named calls, as this process writes and reads them.
namespace lumorecords {

template <typename Record>
std::string encode(const Record &record)
{
    const auto buffer = std::make_shared<apache::thrift::transport::TMemoryBuffer>();
    record.write(ipcProtocolFactory()->getProtocol(buffer).get());
    return buffer->getBufferAsString();
}

template <typename Record>
bool decode(const std::string &bytes, Record &record)
{
    try {
        const auto buffer = std::make_shared<apache::thrift::transport::TMemoryBuffer>(
            reinterpret_cast<uint8_t *>(const_cast<char *>(bytes.data())), uint32_t(bytes.size()));
        record.read(ipcProtocolFactory()->getProtocol(buffer).get());
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

// The service's notices are not for a document process.
class IgnoredEvents : public ardo::lumo::lumoclientCobSvIf
{
public:
    void event(std::function<void()> cob, const std::string &, const std::string &, const std::string &) override
    {
        cob();
    }
};

} // namespace lumorecords
