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

/// Reads as the binary protocol does, but refuses a byte of a field's or a container's type that names no type of the
/// protocol before it is taken for one: a value beyond the enumeration is undefined behaviour, and a peer can send any.
/// Fields that a record skips are read the same way.
class CheckedProtocol : public Protocol
{
public:
    explicit CheckedProtocol(const std::shared_ptr<transport::TMemoryBuffer> &buffer)
        : Protocol(buffer, int32_t(ZIPCFrame::MaxSize), MaxContainerSize, false, true)
        , m_buffer(buffer.get())
    {
    }

    uint32_t readFieldBegin(std::string &name, protocol::TType &type, int16_t &id)
    {
        checkTypes(1);
        return Protocol::readFieldBegin(name, type, id);
    }
    uint32_t readMapBegin(protocol::TType &keyType, protocol::TType &valueType, uint32_t &size)
    {
        checkTypes(2);
        return Protocol::readMapBegin(keyType, valueType, size);
    }
    uint32_t readListBegin(protocol::TType &type, uint32_t &size)
    {
        checkTypes(1);
        return Protocol::readListBegin(type, size);
    }
    uint32_t readSetBegin(protocol::TType &type, uint32_t &size)
    {
        checkTypes(1);
        return Protocol::readSetBegin(type, size);
    }

    uint32_t readFieldBegin_virt(std::string &name, protocol::TType &type, int16_t &id) override
    {
        return readFieldBegin(name, type, id);
    }
    uint32_t readMapBegin_virt(protocol::TType &keyType, protocol::TType &valueType, uint32_t &size) override
    {
        return readMapBegin(keyType, valueType, size);
    }
    uint32_t readListBegin_virt(protocol::TType &type, uint32_t &size) override { return readListBegin(type, size); }
    uint32_t readSetBegin_virt(protocol::TType &type, uint32_t &size) override { return readSetBegin(type, size); }
    uint32_t skip_virt(protocol::TType type) override { return protocol::skip(*this, type); }

private:
    // The next bytes, unread; when fewer are left, the read that follows fails at the end of the bytes.
    void checkTypes(uint32_t count) const
    {
        uint32_t length = count;
        const uint8_t *next = m_buffer->borrow(nullptr, &length);
        for (uint32_t i = 0; next && i < count; ++i) {
            if (next[i] > protocol::T_UTF16)
                throw protocol::TProtocolException(protocol::TProtocolException::INVALID_DATA);
        }
    }

    transport::TMemoryBuffer *m_buffer;
};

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
    CheckedProtocol protocol(buffer);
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
