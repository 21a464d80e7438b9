#include "zipcthread.h"

#include "resourcemanagement/startupipc/zipccalldispatcher.h"
#include "resourcemanagement/startupipc/zipcserver.h"

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QTextStream>

namespace {

constexpr int StepTimeoutMs = 30'000;
constexpr int StopCheckIntervalMs = 50;

/// Waits in slices, because the main thread waits for this one when it stops the server.
bool waitFor(QLocalSocket &socket, bool (QLocalSocket::*wait)(int))
{
    const QDeadlineTimer deadline(StepTimeoutMs);
    while (socket.state() == QLocalSocket::ConnectedState && !ZIpcServer::isStopped() && !deadline.hasExpired()) {
        if ((socket.*wait)(StopCheckIntervalMs))
            return true;
    }
    return false;
}

} // namespace

ZIpcThread::ZIpcThread(quintptr socketDescriptor, ZIPCCallDispatcher *dispatcher)
    : m_socketDescriptor(socketDescriptor)
    , m_dispatcher(dispatcher)
{
}

void ZIpcThread::run()
{
    QLocalSocket socket;
    socket.setSocketDescriptor(qintptr(m_socketDescriptor));
    if (!waitFor(socket, &QLocalSocket::waitForReadyRead))
        return;

    QTextStream stream(&socket);
    if (m_dispatcher && !m_dispatcher->codecName().isEmpty())
        stream.setCodec(qPrintable(m_dispatcher->codecName()));
    const QString request = stream.readAll();
    if (ZIpcServer::isStopped())
        return;

    QString reply;
    if (m_dispatcher && m_dispatcher->dispatchRequest(request, &reply) && !ZIpcServer::isStopped()) {
        stream << reply << Qt::flush;
        if (socket.bytesToWrite() > 0)
            waitFor(socket, &QLocalSocket::waitForBytesWritten);
    }
    waitFor(socket, &QLocalSocket::waitForDisconnected);
}
