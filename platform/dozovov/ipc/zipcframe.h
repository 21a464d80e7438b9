#pragma once

#include <QByteArray>

// What travels on a service channel: the length of the rest (u32), the kind (u8), the call id (u32) and one Thrift
// compact message. Numbers are big-endian.
struct ZIPCFrame
{
    enum class Kind : quint8 { Call = 0, Reply = 1 };

    static constexpr quint32 HeaderSize = sizeof(Kind) + sizeof(quint32);
    static constexpr quint32 MaxSize = 64 * 1024 * 1024;
    static constexpr quint32 MaxMessageSize = MaxSize - HeaderSize;

    QByteArray encode() const;

    Kind kind = Kind::Call;
    quint32 callId = 0;
    QByteArray message;
};

// Cuts a byte stream into frames. It holds only what has really arrived, whatever length a frame announces.
class ZIPCFrameReader
{
public:
    enum class Result { Frame, NeedMore, Malformed };

    void append(const char *data, int size);
    Result take(ZIPCFrame &frame);

private:
    QByteArray m_buffer;
    int m_taken = 0;
};
