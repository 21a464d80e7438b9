/*
 * Turns frames into bytes and a byte stream back into frames. The reader appends whatever arrives
 * and hands out one frame per take(), until that reports NeedMore or Malformed.
 */
#include "zipcframe.h"

#include <QtEndian>

#include <utility>

namespace {
constexpr int KindOffset = sizeof(quint32);
constexpr int CallIdOffset = KindOffset + sizeof(ZIPCFrame::Kind);
constexpr int MessageOffset = KindOffset + ZIPCFrame::HeaderSize;
} // namespace

QByteArray ZIPCFrame::encode() const
{
    QByteArray bytes(MessageOffset, Qt::Uninitialized);
    qToBigEndian<quint32>(HeaderSize + quint32(message.size()), bytes.data());
    bytes[KindOffset] = char(kind);
    qToBigEndian<quint32>(callId, bytes.data() + CallIdOffset);
    return bytes + message;
}

void ZIPCFrameReader::append(const char *data, int size)
{
    // Frames already taken are dropped here in one move, rather than one by one in take().
    m_buffer.remove(0, std::exchange(m_taken, 0));
    m_buffer.append(data, size);
}

ZIPCFrameReader::Result ZIPCFrameReader::take(ZIPCFrame &frame)
{
    const char *bytes = m_buffer.constData() + m_taken;
    const int available = m_buffer.size() - m_taken;
    if (available < KindOffset)
        return Result::NeedMore;
    const auto size = qFromBigEndian<quint32>(bytes);
    // Judged before waiting for more, so a bad length fails at four bytes; the upper limit also
    // keeps the int arithmetic below from overflowing.
    if (size < ZIPCFrame::HeaderSize || size > ZIPCFrame::MaxSize)
        return Result::Malformed;
    if (available < MessageOffset)
        return Result::NeedMore;
    const auto kind = ZIPCFrame::Kind(bytes[KindOffset]);
    if (kind != ZIPCFrame::Kind::Call && kind != ZIPCFrame::Kind::Reply)
        return Result::Malformed;
    const int end = KindOffset + int(size);
    if (available < end)
        return Result::NeedMore;

    // A 10-byte message announces 15 and ends at 19. Its bytes are copied, so the buffer may go
    // afterwards.
    frame = {kind, qFromBigEndian<quint32>(bytes + CallIdOffset), {bytes + MessageOffset, end - MessageOffset}};
    m_taken += end;
    if (m_taken == m_buffer.size())
        *this = {};
    return Result::Frame;
}
