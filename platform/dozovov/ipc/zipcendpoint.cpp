#include "zipcendpoint_p.h"

#include "dozovov/core/zxloggerlite.h"
#include "dozovov/ipc/zipcprocessor.h"
#include "os/busypointer.h"

#include <QDeadlineTimer>
#include <QSocketNotifier>
#include <private/qabstracteventdispatcher_p.h>

#include <cerrno>
#include <cstring>

#include <thrift/transport/TBufferTransports.h>

using apache::thrift::transport::TTransportException;

namespace {

constexpr int ReadChunkSize = 64 * 1024;

void logWarning(const QString &message)
{
    ZxLoggerLite::writeWarning(QStringLiteral("ZIPCEndpoint"), message);
}

} // namespace

ZIPCEndpoint::ZIPCEndpoint() = default;
ZIPCEndpoint::~ZIPCEndpoint() = default;

void ZIPCEndpoint::open(os::LocalSocket socket)
{
    m_socket = std::move(socket);
    m_readNotifier = std::make_unique<QSocketNotifier>(m_socket.descriptor(), QSocketNotifier::Read);
    m_writeNotifier = std::make_unique<QSocketNotifier>(m_socket.descriptor(), QSocketNotifier::Write);
    m_writeNotifier->setEnabled(false);
    connect(m_readNotifier.get(), &QSocketNotifier::activated, this, &ZIPCEndpoint::readInput);
    connect(m_writeNotifier.get(), &QSocketNotifier::activated, this, &ZIPCEndpoint::writeOutput);
    // A peer that connected before it was accepted, as a document process started together with the shell does, has
    // sent its first calls already: they are taken now.
    readInput();
}

void ZIPCEndpoint::serveWaiting()
{
    if (!m_socket.isOpen())
        return;
    const auto self = shared_from_this();

    ZIPCFrame frame;
    while (takeFrame(frame)) {
        // Scheduled before, so that a modal loop in the receiver goes on with the frames after its own.
        scheduleDelivery();
        const quint64 ticket = m_deliveryTicket;
        const uint posted = qGlobalPostedEventsCount();
        dispatch(frame);
        // A loop inside the receiver has delivered what came after, or goes on delivering it.
        if (ticket != m_deliveryTicket)
            return;
        // Whatever the receiver posted is handled ahead of the next frame.
        if (qGlobalPostedEventsCount() != posted) {
            scheduleDelivery();
            return;
        }
    }
    // Nothing is left to deliver until more is read.
    ++m_deliveryTicket;
}

void ZIPCEndpoint::close()
{
    if (!m_socket.isOpen())
        return;
    if (m_endReason.isEmpty())
        m_endReason = QStringLiteral("closed by this side");
    m_readNotifier.reset();
    m_writeNotifier.reset();
    m_socket = {};
    m_input = {};
    m_output.clear();
    QMetaObject::invokeMethod(this, &ZIPCEndpoint::finished, Qt::QueuedConnection);

    // A call-back may own a client, whose destructor comes back to forgetCalls().
    const auto self = shared_from_this();
    const auto dropped = std::exchange(m_pending, {});
}

bool ZIPCEndpoint::isGood() const
{
    return m_socket.isOpen() && !m_inputEnded && !m_outputEnded;
}

quint64 ZIPCEndpoint::unreadFrom() const
{
    return m_peerReset && m_deliveredBytes > 0 ? m_deliveredBytes - 1 : m_deliveredBytes;
}

void ZIPCEndpoint::waitForBytesWritten(int timeoutMs)
{
    if (m_output.isEmpty())
        return;
    // What is left to write waits for a peer that reads nothing now, as one that is stopped.
    const os::BusyPointer busy;
    const QDeadlineTimer deadline(timeoutMs);
    while (!m_output.isEmpty() && !deadline.hasExpired() && m_socket.waitUntilWritable(int(deadline.remainingTime())))
        writeOutput();
}

void ZIPCEndpoint::call(Buffer &message, Buffer *replyBuffer, const std::function<void()> &onReply)
{
    if (message.available_read() > ZIPCFrame::MaxMessageSize)
        throw TTransportException(TTransportException::BAD_ARGS, "The call is too large for the channel");
    if (!isGood())
        return;
    const quint32 callId = ++m_lastCallId;
    if (replyBuffer)
        m_pending.insert(callId, {replyBuffer, onReply});
    send(ZIPCFrame::Kind::Call, callId, message);
}

void ZIPCEndpoint::forgetCalls(const Buffer *replyBuffer)
{
    // The call-backs are destroyed after the loop, because that may come back here.
    std::vector<PendingCall> dropped;
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        if (it->replyBuffer == replyBuffer) {
            dropped.push_back(std::move(*it));
            it = m_pending.erase(it);
        } else {
            ++it;
        }
    }
}

void ZIPCEndpoint::readInput()
{
    char chunk[ReadChunkSize];
    // The end of the peer's stream sets no error of its own.
    errno = 0;
    const qint64 count = m_socket.read(chunk, sizeof chunk);
    const int error = errno;
    if (count == 0)
        return;
    if (count > 0) {
        m_input.append(chunk, int(count));
    } else {
        m_inputEnded = true;
        m_peerReset = m_peerReset || error == ECONNRESET;
        if (m_endReason.isEmpty())
            m_endReason = error == 0 || error == EINTR
                              ? QStringLiteral("the peer ended the connection")
                              : QStringLiteral("reading failed: %1").arg(QString::fromLocal8Bit(std::strerror(error)));
    }
    // Reading goes on when all that has arrived is delivered, so a flooding peer fills its own buffers.
    m_readNotifier->setEnabled(false);
    scheduleDelivery();
}

void ZIPCEndpoint::writeOutput()
{
    const qint64 count = m_socket.write(m_output.constData() + m_written, m_output.size() - m_written);
    const int error = errno;
    if (count < 0 && !m_outputEnded) {
        // The reset goes to whichever of a read and a write comes first, and the read after that finds only the end of
        // the stream: a write that finds it counts as the read would.
        m_peerReset = m_peerReset || error == ECONNRESET;
        const QString reason = QStringLiteral("writing failed: %1").arg(QString::fromLocal8Bit(std::strerror(error)));
        logWarning(reason);
        if (m_endReason.isEmpty())
            m_endReason = reason;
    }
    m_outputEnded = count < 0;
    if (count > 0)
        m_deliveredBytes += quint64(count);
    m_written = m_outputEnded ? m_output.size() : m_written + int(count);
    // Not after every write, or a large frame would be copied over and over.
    if (m_written > m_output.size() / 2)
        m_output = m_output.mid(std::exchange(m_written, 0));
    m_writeNotifier->setEnabled(!m_output.isEmpty());
}

void ZIPCEndpoint::send(ZIPCFrame::Kind kind, quint32 callId, Buffer &message)
{
    if (!isGood())
        return;
    uint8_t *bytes = nullptr;
    uint32_t size = 0;
    message.getBuffer(&bytes, &size);
    const QByteArray frame =
        ZIPCFrame{kind, callId, QByteArray::fromRawData(reinterpret_cast<char *>(bytes), int(size))}.encode();
    m_output += frame;
    m_queuedBytes += quint64(frame.size());
    writeOutput();
}

void ZIPCEndpoint::scheduleDelivery()
{
    const auto deliver = [this, ticket = ++m_deliveryTicket] {
        if (ticket == m_deliveryTicket)
            deliverNext();
    };
    QMetaObject::invokeMethod(this, deliver, Qt::QueuedConnection);
}

void ZIPCEndpoint::deliverNext()
{
    if (!m_socket.isOpen())
        return;
    const auto self = shared_from_this();

    ZIPCFrame frame;
    if (!takeFrame(frame))
        return;
    // Scheduled before, so that a modal loop in the receiver does not stall the channel; and again after, so that
    // whatever the receiver posted is handled ahead of the next frame.
    scheduleDelivery();
    dispatch(frame);
    scheduleDelivery();
}

bool ZIPCEndpoint::takeFrame(ZIPCFrame &frame)
{
    const ZIPCFrameReader::Result result = m_input.take(frame);
    if (result == ZIPCFrameReader::Result::Frame)
        return true;
    if (result == ZIPCFrameReader::Result::Malformed)
        closeForFault(QStringLiteral("malformed frame"));
    else if (m_inputEnded)
        close();
    else
        m_readNotifier->setEnabled(true);
    return false;
}

void ZIPCEndpoint::dispatch(ZIPCFrame &frame)
{
    if (frame.kind == ZIPCFrame::Kind::Call)
        serve(frame);
    else
        complete(frame);
}

void ZIPCEndpoint::serve(ZIPCFrame &call)
{
    const std::shared_ptr<ZIPCProcessor> processor = m_processor;
    if (!processor)
        return;

    const auto input = std::make_shared<Buffer>(reinterpret_cast<uint8_t *>(call.message.data()), call.message.size());
    const auto output = std::make_shared<Buffer>();
    const auto done = [endpoint = weak_from_this(), callId = call.callId, output](bool healthy) {
        if (const auto self = endpoint.lock())
            self->finishServing(callId, healthy, *output);
    };
    try {
        processor->process(done, input, output);
    } catch (const std::exception &exception) {
        closeForFault(QString::fromUtf8(exception.what()));
    }
}

void ZIPCEndpoint::finishServing(quint32 callId, bool healthy, Buffer &reply)
{
    if (!healthy)
        closeForFault(QStringLiteral("unreadable call"));
    else if (reply.available_read() > ZIPCFrame::MaxMessageSize)
        logWarning(QStringLiteral("dropping a reply that is too large for the channel"));
    else
        send(ZIPCFrame::Kind::Reply, callId, reply);
}

void ZIPCEndpoint::complete(const ZIPCFrame &reply)
{
    if (reply.callId == 0 || reply.callId > m_lastCallId) {
        closeForFault(QStringLiteral("reply to a call that was never made"));
        return;
    }
    const PendingCall call = m_pending.take(reply.callId);
    if (!call.replyBuffer || !call.onReply)
        return;
    call.replyBuffer->resetBuffer();
    call.replyBuffer->write(reinterpret_cast<const uint8_t *>(reply.message.constData()), reply.message.size());
    try {
        call.onReply();
    } catch (const std::exception &exception) {
        logWarning(QStringLiteral("a call-back failed: %1").arg(QString::fromUtf8(exception.what())));
    }
}

void ZIPCEndpoint::closeForFault(const QString &reason)
{
    logWarning(QStringLiteral("closing the connection: %1").arg(reason));
    m_endReason = QStringLiteral("closed by this side: %1").arg(reason);
    close();
}
