// A request to the start-up IPC server, as any process of the user may send it over the server's socket. Each request
// is answered with a result code, whatever it holds.

#include "common/fuzzsandbox.h"
#include "os/paths.h"
#include "resourcemanagement/startupipc/zstartupipcsvr.h"

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QTextCodec>

#include <cstdio>
#include <cstdlib>

namespace {

const QString ServerName = QStringLiteral("fuzz-startup-ipc");
constexpr int PatienceMs = 10'000;

void fail(const char *what, const QByteArray &reply)
{
    std::fprintf(stderr, "%s: %s\n", what, reply.toHex(' ').constData());
    std::abort();
}

void startServer()
{
    static const bool started = [] {
        // The signal comes on the server's threads, where nobody receives it; connecting makes it do its work.
        QObject::connect(ZStartupIpcSvr::instance(), &ZStartupIpcSvr::notifyCustomProtocol,
                         [](const QString &link) { link.size(); });
        return ZStartupIpcSvr::instance()->startServer(ServerName);
    }();
    if (!started)
        fail("the server did not start", {});
}

/// Every field of a reply is "key:value", escaped, and one of them is the result code. A request that begins with a
/// byte-order mark is read in that encoding, and answered in it.
void checkReply(const QByteArray &request, const QByteArray &reply)
{
    const QTextCodec *codec = QTextCodec::codecForUtfText(request, QTextCodec::codecForLocale());
    bool hasCode = false;
    for (const QString &field : codec->toUnicode(reply).split(u'|')) {
        if (field.count(u':') != 1)
            fail("a reply field is not escaped", reply);
        hasCode |= field.startsWith(QLatin1String("ResultCode:"));
    }
    if (!hasCode)
        fail("a reply without a result code", reply);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::initialise();
    startServer();
    if (size == 0)
        return 0;

    QLocalSocket socket;
    socket.connectToServer(os::socketPath(ServerName));
    if (!socket.waitForConnected(PatienceMs))
        fail("cannot connect", socket.errorString().toUtf8());
    socket.write(reinterpret_cast<const char *>(data), qint64(size));
    socket.waitForBytesWritten(PatienceMs);

    // The server reads what has arrived when it first looks, and answers that. It accepts on this thread.
    QByteArray reply;
    const QDeadlineTimer deadline(PatienceMs);
    while (reply.isEmpty() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        // The events may have read the reply already.
        if (socket.bytesAvailable() > 0 || socket.waitForReadyRead(1))
            reply += socket.readAll();
    }
    if (reply.isEmpty())
        fail("no reply", {});
    checkReply(QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size)), reply);
    socket.disconnectFromServer();
    return 0;
}
