#include "zipcthread.h"

#include "os/localsocket.h"
#include "resourcemanagement/startupipc/zipccalldispatcher.h"
#include "resourcemanagement/startupipc/zipcserver.h"

#include <QBuffer>
#include <QDeadlineTimer>
#include <QTextStream>

namespace {

constexpr int StepTimeoutMs = 30'000;
constexpr int StopCheckIntervalMs = 50;
constexpr int ReadChunkSize = 16 * 1024;

/// Each step waits in slices, because the main thread waits for this one when it stops the server.
class Step
{
public:
    bool goesOn() const { return !ZIpcServer::isStopped() && !m_deadline.hasExpired(); }

private:
    const QDeadlineTimer m_deadline{StepTimeoutMs};
};

/// Appends what has arrived; false once the peer has gone.
bool readAvailable(os::LocalSocket &socket, QByteArray &bytes)
{
    char chunk[ReadChunkSize];
    for (;;) {
        const qint64 count = socket.read(chunk, sizeof chunk);
        if (count <= 0)
            return count == 0;
        bytes.append(chunk, int(count));
    }
}

/// Everything that has arrived when the first of it comes. Empty when the peer hangs up without a word.
QByteArray awaitRequest(os::LocalSocket &socket)
{
    QByteArray request;
    for (const Step step; step.goesOn();) {
        if (socket.waitUntilReadable(StopCheckIntervalMs) && (!readAvailable(socket, request) || !request.isEmpty()))
            break;
    }
    return request;
}

void send(os::LocalSocket &socket, const QByteArray &bytes)
{
    qint64 sent = 0;
    for (const Step step; sent < bytes.size() && step.goesOn();) {
        const qint64 count = socket.write(bytes.constData() + sent, bytes.size() - sent);
        if (count < 0)
            return;
        sent += count;
        if (sent < bytes.size())
            socket.waitUntilWritable(StopCheckIntervalMs);
    }
}

void awaitHangUp(os::LocalSocket &socket)
{
    QByteArray ignored;
    for (const Step step; step.goesOn();) {
        if (socket.waitUntilReadable(StopCheckIntervalMs) && !readAvailable(socket, ignored))
            return;
        ignored.clear();
    }
}

} // namespace

ZIpcThread::ZIpcThread(quintptr socketDescriptor, ZIPCCallDispatcher *dispatcher)
    : m_socket(int(socketDescriptor))
    , m_dispatcher(dispatcher)
{
}

void ZIpcThread::run()
{
    os::LocalSocket socket(std::move(m_socket));
    const QByteArray request = awaitRequest(socket);
    if (request.isEmpty() || ZIpcServer::isStopped())
        return;

    // One stream reads the request and writes the reply, so that a reply is in the encoding that the request's
    // byte-order mark chose.
    QBuffer exchange;
    exchange.setData(request);
    exchange.open(QIODevice::ReadWrite);
    QTextStream stream(&exchange);
    if (m_dispatcher && !m_dispatcher->codecName().isEmpty())
        stream.setCodec(qPrintable(m_dispatcher->codecName()));
    const QString text = stream.readAll();

    QString reply;
    if (m_dispatcher && m_dispatcher->dispatchRequest(text, &reply) && !ZIpcServer::isStopped()) {
        stream << reply << Qt::flush;
        send(socket, exchange.data().mid(request.size()));
    }
    awaitHangUp(socket);
}
