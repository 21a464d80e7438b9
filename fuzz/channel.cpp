// What a document process may send to the shell over its service channel: whole frames, each a call or a reply with one
// compact message, into the shell's own handler and client. Nothing stands behind the process host, so the signals of
// its calls reach no window. Before the process sends anything, the shell makes the calls of ShellCalls, which the
// input's replies with the call ids 1 to 5 answer.
//
// An input is a series of frames, each one byte of kind and call id (the kind in the lowest bit), two bytes of the
// message's length, big-endian, and the message. An input that begins with "R" goes to the socket as it is, so that the
// framing itself is tried as well.

#include "common/fuzzsandbox.h"
#include "dozovov/ipc/zipcframe.h"
#include "dozovov/ipc/zipcservertoclientchannel.h"
#include "dozovov/ipc/zlocalserver.h"
#include "os/localsocket.h"
#include "resourcemanagement/host/zdrovprocesshost.h"
#include "resourcemanagement/host/zdrovservicescobclient.h"

#include <QDeadlineTimer>

#include <cstdio>
#include <cstdlib>

namespace {

const QString ServerName = QStringLiteral("Local\\fuzz-channel");
constexpr int PatienceMs = 10'000;
constexpr int FrameHeaderSize = 3;
constexpr char RawMark = 'R';

void fail(const char *what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

QByteArray framesOf(const QByteArray &input)
{
    if (input.startsWith(RawMark))
        return input.mid(1);
    QByteArray stream;
    for (int at = 0; at + FrameHeaderSize <= input.size();) {
        const auto head = quint8(input[at]);
        const int length = quint8(input[at + 1]) << 8 | quint8(input[at + 2]);
        at += FrameHeaderSize;
        ZIPCFrame frame;
        frame.kind = head & 1 ? ZIPCFrame::Kind::Reply : ZIPCFrame::Kind::Call;
        frame.callId = head >> 1;
        frame.message = input.mid(at, length);
        at += frame.message.size();
        stream += frame.encode();
    }
    return stream;
}

/// Accepts as the shell's own server does, and keeps the connection, so that the shell can call the process.
class Server : public ZLocalServer
{
public:
    explicit Server(ZDrovProcessHost &host)
        : ZLocalServer(ServerName)
        , m_host(host)
    {
    }

    std::weak_ptr<ZIPCServerConnection> connection;

protected:
    std::shared_ptr<ZIPCServerConnection> createConnection(quint32 descriptor) override
    {
        const std::shared_ptr<ZIPCServerConnection> made = m_host.incomingConnection(descriptor);
        connection = made;
        return made;
    }

private:
    ZDrovProcessHost &m_host;
};

struct Shell
{
    Shell()
        : server(host)
    {
        QObject::connect(&host, &ZDrovProcessHost::clientDisconnected, [this] { ++finished; });
        if (!server.serve())
            fail("the server did not start");
    }

    ZDrovProcessHost host;
    Server server;
    int finished = 0;
};

/// Whatever a reply holds is used, so that nothing of it is read in vain.
template <typename Value>
void use(const Value &value)
{
    volatile bool empty = QVariant::fromValue(value).toString().isEmpty();
    Q_UNUSED(empty);
}

void makeShellCalls(ZDrovServicesCobClient &client)
{
    const ZDrovFileItem file{7, QStringLiteral("/tmp/a.docx"), false, {{"from", "fuzz"}}};
    client.queryDocInfo(12, {nullptr, use<ZDrovServicesCobClient::TextMap>});
    client.openFiles(0x1000007, {file}, {}, {nullptr, use<qint32>});
    client.ipcCall(QStringLiteral("getState"), {{"a", "b"}}, {nullptr, use<ZDrovServicesCobClient::TextMap>});
    client.docBackup(12, QStringLiteral("a.docx"), {nullptr, use<qint64>});
    client.queryQuit({nullptr, [] {}});
}

void pumpUntil(const QDeadlineTimer &deadline, const std::function<bool()> &done)
{
    while (!done()) {
        if (deadline.hasExpired())
            fail("the shell did not finish with the connection");
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::initialise();
    static Shell *const shell = new Shell;
    const QByteArray stream = framesOf(QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size)));

    const QDeadlineTimer deadline(PatienceMs);
    const int finishedBefore = shell->finished;
    // It reads the replies until the shell lets go of the connection.
    std::unique_ptr<ZDrovServicesCobClient> client;
    {
        shell->server.connection.reset();
        os::LocalSocket process = os::LocalSocket::connect(ServerName, PatienceMs);
        if (!process.isOpen())
            fail("cannot connect");
        pumpUntil(deadline, [&] { return !shell->server.connection.expired(); });
        client = std::make_unique<ZDrovServicesCobClient>(
            std::make_shared<ZIPCServerToClientChannel>(shell->server.connection.lock()));
        makeShellCalls(*client);
        // The shell reads on this thread, so it must be given turns while the socket is full.
        for (qint64 written = 0; written < stream.size();) {
            const qint64 count = process.write(stream.constData() + written, stream.size() - written);
            if (count < 0)
                break;
            written += count;
            if (written < stream.size())
                pumpUntil(deadline, [&] { return process.waitUntilWritable(0); });
        }
        char reply[4096];
        while (process.read(reply, sizeof reply) > 0) {
        }
    }
    // Once the process has hung up, the shell delivers what has come and lets go of the connection.
    pumpUntil(deadline, [&] { return shell->finished > finishedBefore; });
    return 0;
}
