// The members of Thrift's runtime that the generated services and the channels use, built here against the system's
// Thrift headers. The shared library that Debian ships would bring OpenSSL and some 5,000 symbol lookups into every
// start, and its static archive is not position-independent; everything else that the services need, the compact
// protocol among it, lives in the headers. The generated blocking client for threads, which alone would need the
// runtime's threads and monitors, is removed from the generated code (idl/dropconcurrentclient.cmake).
//
// What is written here follows the declarations' contracts, so the messages on the wire are those of any other Thrift
// peer: an exception reply carries the usual struct of a message (field 1) and a type (field 2).

#include <thrift/TApplicationException.h>
#include <thrift/TOutput.h>
#include <thrift/async/TAsyncChannel.h>
#include <thrift/async/TAsyncProtocolProcessor.h>
#include <thrift/protocol/TProtocol.h>
#include <thrift/transport/TBufferTransports.h>
#include <thrift/transport/TTransportException.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

namespace apache::thrift {

// ---- Output of the generated code's errors

TOutput GlobalOutput;

TOutput::TOutput()
    : f_(&errorTimeWrapper)
{
}

void TOutput::errorTimeWrapper(const char *message)
{
    const std::time_t now = std::time(nullptr);
    char stamp[32] = {};
    std::tm local{};
    if (localtime_r(&now, &local))
        std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    std::fprintf(stderr, "Thrift: %s %s\n", stamp, message);
}

void TOutput::printf(const char *message, ...)
{
    std::va_list arguments;
    va_start(arguments, message);
    std::va_list again;
    va_copy(again, arguments);
    const int length = std::vsnprintf(nullptr, 0, message, arguments);
    va_end(arguments);
    if (length < 0) {
        va_end(again);
        f_(message);
        return;
    }
    std::vector<char> text(static_cast<size_t>(length) + 1);
    std::vsnprintf(text.data(), text.size(), message, again);
    va_end(again);
    f_(text.data());
}

void TOutput::perror(const char *message, int errno_copy)
{
    const std::string text = std::string(message) + ": " + strerror_s(errno_copy);
    f_(text.c_str());
}

std::string TOutput::strerror_s(int errno_copy)
{
    char buffer[256] = {};
    // The GNU form returns the text, which need not be in the buffer.
    return ::strerror_r(errno_copy, buffer, sizeof buffer);
}

// ---- Exceptions

uint32_t TApplicationException::read(protocol::TProtocol *iprot)
{
    enum : int16_t { MessageField = 1, TypeField = 2 };
    uint32_t bytes = 0;
    std::string name;
    bytes += iprot->readStructBegin(name);
    for (;;) {
        protocol::TType type;
        int16_t id;
        bytes += iprot->readFieldBegin(name, type, id);
        if (type == protocol::T_STOP)
            break;
        if (id == MessageField && type == protocol::T_STRING) {
            bytes += iprot->readString(message_);
        } else if (id == TypeField && type == protocol::T_I32) {
            int32_t value = 0;
            bytes += iprot->readI32(value);
            // A type that a peer made up is no value of the enum.
            type_ = value > UNKNOWN && value <= UNSUPPORTED_CLIENT_TYPE ? static_cast<TApplicationExceptionType>(value)
                                                                        : UNKNOWN;
        } else {
            bytes += iprot->skip(type);
        }
        bytes += iprot->readFieldEnd();
    }
    bytes += iprot->readStructEnd();
    return bytes;
}

uint32_t TApplicationException::write(protocol::TProtocol *oprot) const
{
    uint32_t bytes = 0;
    bytes += oprot->writeStructBegin("TApplicationException");
    bytes += oprot->writeFieldBegin("message", protocol::T_STRING, 1);
    bytes += oprot->writeString(message_);
    bytes += oprot->writeFieldEnd();
    bytes += oprot->writeFieldBegin("type", protocol::T_I32, 2);
    bytes += oprot->writeI32(type_);
    bytes += oprot->writeFieldEnd();
    bytes += oprot->writeFieldStop();
    bytes += oprot->writeStructEnd();
    return bytes;
}

namespace transport {

const char *TTransportException::what() const noexcept
{
    if (!message_.empty())
        return message_.c_str();
    switch (type_) {
    case NOT_OPEN:
        return "TTransportException: transport not open";
    case TIMED_OUT:
        return "TTransportException: timed out";
    case END_OF_FILE:
        return "TTransportException: end of data";
    case INTERRUPTED:
        return "TTransportException: interrupted";
    case BAD_ARGS:
        return "TTransportException: invalid arguments";
    case CORRUPTED_DATA:
        return "TTransportException: corrupted data";
    case INTERNAL_ERROR:
        return "TTransportException: internal error";
    case CLIENT_DISCONNECT:
        return "TTransportException: client disconnected";
    case UNKNOWN:
        break;
    }
    return "TTransportException: unknown transport error";
}

// ---- The memory buffer: [buffer_, rBase_) is read, [rBase_, wBase_) is waiting to be read, [wBase_, wBound_) is free.
// The base class reads quickly up to rBound_, which lags behind wBase_ until a slow read brings it up.

void TMemoryBuffer::computeRead(uint32_t len, uint8_t **out_start, uint32_t *out_give)
{
    rBound_ = wBase_;
    const uint32_t give = std::min(len, available_read());
    *out_start = rBase_;
    *out_give = give;
    rBase_ += give;
}

uint32_t TMemoryBuffer::readSlow(uint8_t *buf, uint32_t len)
{
    uint8_t *start = nullptr;
    uint32_t give = 0;
    computeRead(len, &start, &give);
    if (give)
        std::memcpy(buf, start, give);
    return give;
}

uint32_t TMemoryBuffer::readAppendToString(std::string &str, uint32_t len)
{
    if (!buffer_)
        return 0;
    uint8_t *start = nullptr;
    uint32_t give = 0;
    computeRead(len, &start, &give);
    str.append(reinterpret_cast<const char *>(start), give);
    return give;
}

void TMemoryBuffer::ensureCanWrite(uint32_t len)
{
    if (len <= available_write())
        return;
    if (!owner_)
        throw TTransportException(TTransportException::BAD_ARGS, "Insufficient space in an external memory buffer");

    const uint64_t used = static_cast<uint64_t>(wBase_ - buffer_);
    const uint64_t needed = used + len;
    if (needed > maxBufferSize_)
        throw TTransportException(TTransportException::BAD_ARGS, "Memory buffer would exceed its maximum size");
    uint64_t size = std::max<uint64_t>(bufferSize_, 1);
    while (size < needed)
        size *= 2;
    size = std::min<uint64_t>(size, maxBufferSize_);

    auto *grown = static_cast<uint8_t *>(std::realloc(buffer_, size));
    if (!grown)
        throw std::bad_alloc();
    rBase_ = grown + (rBase_ - buffer_);
    rBound_ = grown + (rBound_ - buffer_);
    wBase_ = grown + used;
    wBound_ = grown + size;
    buffer_ = grown;
    bufferSize_ = static_cast<uint32_t>(size);
}

void TMemoryBuffer::writeSlow(const uint8_t *buf, uint32_t len)
{
    ensureCanWrite(len);
    std::memcpy(wBase_, buf, len);
    wBase_ += len;
}

void TMemoryBuffer::wroteBytes(uint32_t len)
{
    if (len > available_write())
        throw TTransportException(TTransportException::BAD_ARGS, "Wrote more bytes than a memory buffer holds");
    wBase_ += len;
}

const uint8_t *TMemoryBuffer::borrowSlow(uint8_t *, uint32_t *len)
{
    rBound_ = wBase_;
    if (available_read() < *len)
        return nullptr;
    *len = available_read();
    return rBase_;
}

} // namespace transport

// ---- Protocols

namespace protocol {

TProtocol::~TProtocol() = default;

uint32_t TProtocol::skip_virt(TType type)
{
    return ::apache::thrift::protocol::skip(*this, type);
}

TProtocolFactory::~TProtocolFactory() = default;

} // namespace protocol

// ---- Asynchronous processing

namespace async {

void TAsyncChannel::sendAndRecvMessage(const VoidCallback &cob, transport::TMemoryBuffer *sendBuf,
                                       transport::TMemoryBuffer *recvBuf)
{
    sendMessage([this, cob, recvBuf] { recvMessage(cob, recvBuf); }, sendBuf);
}

void TAsyncProtocolProcessor::process(std::function<void(bool healthy)> _return,
                                      std::shared_ptr<transport::TBufferBase> ibuf,
                                      std::shared_ptr<transport::TBufferBase> obuf)
{
    const std::shared_ptr<protocol::TProtocol> iprot = pfact_->getProtocol(std::move(ibuf));
    const std::shared_ptr<protocol::TProtocol> oprot = pfact_->getProtocol(std::move(obuf));
    // The output protocol lives until the handler completes, however late.
    underlying_->process([done = std::move(_return), oprot](bool healthy) { finish(done, oprot, healthy); }, iprot,
                         oprot);
}

void TAsyncProtocolProcessor::finish(std::function<void(bool healthy)> _return,
                                     std::shared_ptr<protocol::TProtocol> oprot, bool healthy)
{
    _return(healthy);
    oprot.reset();
}

} // namespace async
} // namespace apache::thrift
