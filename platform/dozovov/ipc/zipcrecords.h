#pragma once

#include "dozovov/ipc/zipcprocessor.h"

#include <thrift/protocol/TProtocol.h>
#include <thrift/transport/TBufferTransports.h>

#include <exception>
#include <memory>
#include <string>

// The records that travel inside the channel's calls and events: each in the compact protocol, within the channel's
// limits.
namespace records {

template <typename Record>
std::string encode(const Record &record)
{
    const auto buffer = std::make_shared<apache::thrift::transport::TMemoryBuffer>();
    const auto protocol = ipcProtocolFactory()->getProtocol(buffer);
    record.write(protocol.get());
    return buffer->getBufferAsString();
}

// False for bytes that are not such a record, a required field missing among them.
template <typename Record>
bool decode(const std::string &bytes, Record &record)
{
    try {
        const auto buffer = std::make_shared<apache::thrift::transport::TMemoryBuffer>(
            reinterpret_cast<uint8_t *>(const_cast<char *>(bytes.data())), uint32_t(bytes.size()));
        const auto protocol = ipcProtocolFactory()->getProtocol(buffer);
        record.read(protocol.get());
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace records
