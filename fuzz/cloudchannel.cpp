// What any program of the user may send to the cloud service over its channel: the calls of the lumo service, written
// as a client's are, or bytes as they come, into the service's own server, processor, handler and store. The service
// runs in this process, over a store of its own, in which an account is signed in that holds a shared file and
// messages.
//
// An input is a series of calls. Each is one byte, whose lowest three bits choose the call, and its texts, each two
// bytes of length (big-endian) and its bytes:
//   0 and 7  call(method, type name, record)     1  post(method, type name, record)
//   2        status(name, params as key=value lines)
//   3        signIn(account, password, source), lasting when the byte's bit 3 is set
//   4        currentLogin()                      5  signOut(source)
//   6        a text that goes to the socket as it stands, so that the framing is tried as well
// The service must answer each call (or end the connection after bytes that are no frame) and serve the next input.

#include "cloud/servicefixture.h"
#include "common/fuzzsandbox.h"
#include "dozovov/ipc/zipcframe.h"
#include "dozovov/ipc/zipcprocessor.h"
#include "idl/lumo_types.h"
#include "os/localsocket.h"
#include "os/paths.h"

#include <QDeadlineTimer>

#include <thrift/protocol/TProtocol.h>
#include <thrift/transport/TBufferTransports.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace {

using namespace ardo::lumo;
using apache::thrift::protocol::TMessageType;

constexpr int PatienceMs = 10'000;
constexpr quint32 LastCallId = 0x7fffffff;
// The notice by which the tray ends the service.
const std::string QuitNotice = "exitLumoTray";

void fail(const char *what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

/// Reads the input's texts.
class Reader
{
public:
    explicit Reader(const QByteArray &bytes)
        : m_bytes(bytes)
    {
    }

    bool atEnd() const { return m_at >= m_bytes.size(); }
    quint8 byte() { return atEnd() ? 0 : quint8(m_bytes[m_at++]); }
    std::string text()
    {
        const int length = byte() << 8 | byte();
        const QByteArray taken = m_bytes.mid(m_at, length);
        m_at += taken.size();
        return taken.toStdString();
    }

private:
    const QByteArray m_bytes;
    int m_at = 0;
};

/// The arguments of a call, as the service's description numbers them from 1.
using Argument = std::variant<std::string, bool, StringMap>;

/// A call message as the generated client writes it: the arguments' struct within the message.
QByteArray message(const char *name, TMessageType type, const std::vector<Argument> &arguments = {})
{
    using namespace apache::thrift::protocol;
    const auto buffer = std::make_shared<apache::thrift::transport::TMemoryBuffer>();
    const auto protocol = ipcProtocolFactory()->getProtocol(buffer);
    protocol->writeMessageBegin(name, type, 0);
    protocol->writeStructBegin("args");
    int16_t id = 0;
    for (const Argument &argument : arguments) {
        ++id;
        if (const auto *text = std::get_if<std::string>(&argument)) {
            protocol->writeFieldBegin("", T_STRING, id);
            protocol->writeBinary(*text);
        } else if (const auto *flag = std::get_if<bool>(&argument)) {
            protocol->writeFieldBegin("", T_BOOL, id);
            protocol->writeBool(*flag);
        } else {
            const StringMap &map = std::get<StringMap>(argument);
            protocol->writeFieldBegin("", T_MAP, id);
            protocol->writeMapBegin(T_STRING, T_STRING, uint32_t(map.size()));
            for (const auto &[key, value] : map) {
                protocol->writeString(key);
                protocol->writeString(value);
            }
            protocol->writeMapEnd();
        }
        protocol->writeFieldEnd();
    }
    protocol->writeFieldStop();
    protocol->writeStructEnd();
    protocol->writeMessageEnd();
    return QByteArray::fromStdString(buffer->getBufferAsString());
}

QByteArray frame(quint32 callId, const QByteArray &message)
{
    ZIPCFrame frame;
    frame.callId = callId;
    frame.message = message;
    return frame.encode();
}

QByteArray lastCall()
{
    return frame(LastCallId, message("currentLogin", apache::thrift::protocol::T_CALL));
}

StringMap paramsOf(const std::string &text)
{
    StringMap params;
    for (const QByteArray &line : QByteArray::fromStdString(text).split('\n')) {
        const int equals = line.indexOf('=');
        if (equals > 0)
            params[line.left(equals).toStdString()] = line.mid(equals + 1).toStdString();
    }
    return params;
}

/// The bytes that the input sends; whether it asks the service to quit, and whether it sends bytes as they stand.
QByteArray streamOf(const QByteArray &input, bool *asksToQuit, bool *raw)
{
    using apache::thrift::protocol::T_CALL;
    using apache::thrift::protocol::T_ONEWAY;
    Reader reader(input);
    QByteArray stream;
    quint32 callId = 0;
    while (!reader.atEnd()) {
        const quint8 op = reader.byte();
        ++callId;
        switch (op & 7) {
        case 1: {
            const std::string method = reader.text(), typeName = reader.text(), record = reader.text();
            *asksToQuit |= method == QuitNotice;
            stream += frame(callId, message("post", T_ONEWAY, {method, typeName, record}));
            break;
        }
        case 2: {
            const std::string name = reader.text();
            stream += frame(callId, message("status", T_CALL, {name, paramsOf(reader.text())}));
            break;
        }
        case 3: {
            const std::string account = reader.text(), password = reader.text(), source = reader.text();
            stream += frame(callId, message("signIn", T_CALL, {account, password, bool(op & 8), source}));
            break;
        }
        case 4:
            stream += frame(callId, message("currentLogin", T_CALL));
            break;
        case 5: {
            stream += frame(callId, message("signOut", T_CALL, {reader.text()}));
            break;
        }
        case 6: {
            const QByteArray bytes = QByteArray::fromStdString(reader.text());
            *raw = true;
            *asksToQuit |= bytes.contains(QByteArray::fromStdString(QuitNotice));
            stream += bytes;
            break;
        }
        default: {
            const std::string method = reader.text(), typeName = reader.text(), record = reader.text();
            *asksToQuit |= method == QuitNotice;
            stream += frame(callId, message("call", T_CALL, {method, typeName, record}));
            break;
        }
        }
    }
    return stream + lastCall();
}

/// Sends the stream and reads what comes back until the last call is answered or the service ends the connection,
/// unless it is not to wait for that. False when neither happens in time.
bool exchange(const QByteArray &stream, bool wait = true)
{
    const QDeadlineTimer deadline(PatienceMs);
    os::LocalSocket client = os::LocalSocket::connectToPath(fuzz::CloudServiceFixture::socketPath(), PatienceMs);
    if (!client.isOpen())
        fail("cannot connect");
    ZIPCFrameReader replies;
    bool answered = false, ended = false;
    const auto readReplies = [&] {
        char bytes[4096];
        qint64 count = 0;
        while ((count = client.read(bytes, sizeof bytes)) > 0)
            replies.append(bytes, int(count));
        ended |= count < 0;
        ZIPCFrame frame;
        ZIPCFrameReader::Result result;
        while ((result = replies.take(frame)) == ZIPCFrameReader::Result::Frame)
            answered |= frame.kind == ZIPCFrame::Kind::Reply && frame.callId == LastCallId;
        if (result == ZIPCFrameReader::Result::Malformed)
            fail("the service sent bytes that are no frame");
        return answered || ended;
    };
    // The service reads on this thread, so it must be given turns while the socket is full.
    for (qint64 written = 0; written < stream.size() && !ended;) {
        const qint64 count = client.write(stream.constData() + written, stream.size() - written);
        if (count < 0)
            break;
        written += count;
        if (written < stream.size()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            readReplies();
            if (deadline.hasExpired())
                return false;
        }
    }
    while (wait && !readReplies()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const fuzz::Sandbox &sandbox = fuzz::initialise();
    static auto *const service = new fuzz::CloudServiceFixture(sandbox);
    bool asksToQuit = false, raw = false;
    const QByteArray stream =
        streamOf(QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size)), &asksToQuit, &raw);

    // Bytes as they stand may announce a frame longer than the rest of the input, for which the service rightly
    // waits until the connection ends; calls alone are answered, or end the connection when one is refused.
    if (!exchange(stream, !raw))
        fail("the service did not answer the last call");
    service->drainKeeper();
    if (asksToQuit)
        service->restart();
    // Whatever the input did, the next client is served.
    if (!exchange(lastCall()))
        fail("the service stopped serving");
    service->restoreLogin();
    return 0;
}
