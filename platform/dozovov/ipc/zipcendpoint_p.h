#pragma once

#include "dozovov/ipc/zipcframe.h"
#include "os/localsocket.h"

#include <QHash>
#include <QObject>

#include <functional>
#include <memory>

class QSocketNotifier;
class ZIPCProcessor;

namespace apache::thrift::transport {
class TMemoryBuffer;
}

// Either end of one connection: serves the peer's calls and matches the peer's replies to our calls. It is opened
// once, belongs to one thread and must be held by a shared pointer.
class ZIPCEndpoint : public QObject, public std::enable_shared_from_this<ZIPCEndpoint>
{
    Q_OBJECT

public:
    using Buffer = apache::thrift::transport::TMemoryBuffer;

    ZIPCEndpoint();
    ~ZIPCEndpoint() override;

    void setProcessor(std::shared_ptr<ZIPCProcessor> processor) { m_processor = std::move(processor); }

    void open(os::LocalSocket socket);
    // Serves at once, one after another, the frames that the peer sent before the connection was opened, for as long as
    // their receivers post nothing and run no loop of their own; the rest follow from the event loop, one a turn. For
    // a connection that the event loop has just accepted, whose first calls then take effect before whatever else
    // that turn holds, such as a first frame's painting.
    void serveWaiting();
    // Drops all that is undelivered and all call-backs; finished() follows from the event loop.
    void close();
    bool isGood() const;
    // Why the connection ended, or is ending: the peer's end of its stream, an error, or a close of this side's.
    QString endReason() const { return m_endReason; }
    void waitForBytesWritten(int timeoutMs);
    // The bytes of this side's frames so far, as offsets into what it sends: sent() after a frame is where it ends.
    quint64 sent() const { return m_queuedBytes; }
    // Where the bytes begin that the peer surely never read, once the connection has ended: those that never left this
    // side, and, when the peer reset the connection, which it does when it goes with bytes unread, the last byte that
    // left as well. A frame that ends past this was not served.
    quint64 unreadFrom() const;

    // Puts the reply into replyBuffer and then runs onReply. Without a buffer the reply is ignored.
    void call(Buffer &message, Buffer *replyBuffer, const std::function<void()> &onReply);
    void forgetCalls(const Buffer *replyBuffer);

signals:
    void finished();

private:
    struct PendingCall
    {
        Buffer *replyBuffer = nullptr;
        std::function<void()> onReply;
    };

    void readInput();
    void writeOutput();
    void send(ZIPCFrame::Kind kind, quint32 callId, Buffer &message);
    void scheduleDelivery();
    void deliverNext();
    // False when there is none yet, or the connection has closed.
    bool takeFrame(ZIPCFrame &frame);
    void dispatch(ZIPCFrame &frame);
    void serve(ZIPCFrame &call);
    void finishServing(quint32 callId, bool healthy, Buffer &reply);
    void complete(const ZIPCFrame &reply);
    void closeForFault(const QString &reason);

    os::LocalSocket m_socket;
    std::unique_ptr<QSocketNotifier> m_readNotifier;
    std::unique_ptr<QSocketNotifier> m_writeNotifier;
    bool m_inputEnded = false;
    bool m_outputEnded = false;
    QString m_endReason;

    ZIPCFrameReader m_input;
    QByteArray m_output;
    int m_written = 0;
    quint64 m_queuedBytes = 0;
    quint64 m_deliveredBytes = 0;
    bool m_peerReset = false;
    // Only the delivery that was scheduled last runs.
    quint64 m_deliveryTicket = 0;

    std::shared_ptr<ZIPCProcessor> m_processor;
    QHash<quint32, PendingCall> m_pending;
    quint32 m_lastCallId = 0;
};
