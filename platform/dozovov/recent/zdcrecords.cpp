#include "zdcrecords.h"

#include "dozovov/ipc/zipcframe.h"

#include <QVariant>

#include <thrift/protocol/TBinaryProtocol.h>
#include <thrift/transport/TBufferTransports.h>

using namespace apache::thrift;

namespace {

// As on the channel: a list of records is sized before one is read.
constexpr int32_t MaxContainerSize = 65536;

using Protocol = protocol::TBinaryProtocolT<transport::TMemoryBuffer>;

} // namespace

namespace zdc {

std::string encodeBinary(const TBase &record)
{
    const auto buffer = std::make_shared<transport::TMemoryBuffer>();
    Protocol protocol(buffer, int32_t(ZIPCFrame::MaxSize), MaxContainerSize, false, true);
    record.write(&protocol);
    return buffer->getBufferAsString();
}

void decodeBinary(const std::string &bytes, TBase &record)
{
    // The buffer reads the bytes in place.
    auto *data = reinterpret_cast<uint8_t *>(const_cast<char *>(bytes.data()));
    const auto buffer = std::make_shared<transport::TMemoryBuffer>(data, uint32_t(bytes.size()));
    Protocol protocol(buffer, int32_t(ZIPCFrame::MaxSize), MaxContainerSize, false, true);
    record.read(&protocol);
}

bool encodeNamed(const QVariant &record, std::string &typeName, std::string &bytes)
{
#define ZDC_ENCODE(Name)                                                                                               \
    if (record.userType() == qMetaTypeId<zdc::Name>()) {                                                               \
        typeName = #Name;                                                                                              \
        bytes = encodeBinary(*static_cast<const zdc::Name *>(record.constData()));                                     \
        return true;                                                                                                   \
    }
    ZDC_RECORDS(ZDC_ENCODE)
#undef ZDC_ENCODE
    return false;
}

} // namespace zdc
