/*
 * Builds a ZIP archive in memory and returns its bytes; writing them to a file is the caller's
 * part. Each item adds a local header and its data to the archive, and a matching record to a
 * separate central directory. The directory follows the last item, and the end record that locates
 * it closes the archive. Numbers go through the two little-endian helpers, so the order of the
 * calls is the format's field order.
 */
#include "zipwriter.h"

#include <QtEndian>

#include <zlib.h>

namespace zpackage {
namespace {

// The high byte, 3, means Unix: it tells a reader to look for a Unix mode in the external
// attributes.
constexpr quint16 UnixMadeBy = (3 << 8) | 20;
constexpr quint16 NeededVersion = 20;

void put16(QByteArray &out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

void put32(QByteArray &out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

QByteArray deflateRaw(const QByteArray &data)
{
    z_stream stream{};
    // Negative window bits give a raw deflate stream, without the zlib header and checksum, as ZIP
    // requires.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // Room for the worst case, so that one call with Z_FINISH can complete the stream.
    QByteArray out(int(deflateBound(&stream, uLong(data.size()))), '\0');
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.truncate(int(stream.total_out));
    deflateEnd(&stream);
    return out;
}

} // namespace

QByteArray makeZip(const QList<ZipItem> &items)
{
    QByteArray archive;
    QByteArray directory;
    for (const ZipItem &item : items) {
        // Deflating nothing would still produce bytes, so empty items are stored.
        const bool deflated = item.deflate && !item.data.isEmpty();
        const QByteArray stored = deflated ? deflateRaw(item.data) : item.data;
        const quint32 crc = crc32(0, reinterpret_cast<const Bytef *>(item.data.constData()), uInt(item.data.size()));
        // Taken before the local header is appended, as the directory must point at that header.
        const quint32 offset = quint32(archive.size());
        const quint16 method = deflated ? 8 : 0;

        archive.append("PK\x03\x04", 4);
        put16(archive, NeededVersion);
        put16(archive, 0);
        put16(archive, method);
        // Time and date stay 0, so the bytes do not depend on when the archive was made.
        put32(archive, 0);
        put32(archive, crc);
        put32(archive, quint32(stored.size()));
        put32(archive, quint32(item.data.size()));
        put16(archive, quint16(item.name.size()));
        put16(archive, 0);
        archive.append(item.name);
        archive.append(stored);

        directory.append("PK\x01\x02", 4);
        put16(directory, UnixMadeBy);
        put16(directory, NeededVersion);
        put16(directory, 0);
        put16(directory, method);
        put32(directory, 0);
        put32(directory, crc);
        put32(directory, quint32(stored.size()));
        put32(directory, quint32(item.data.size()));
        put16(directory, quint16(item.name.size()));
        put16(directory, 0);
        put16(directory, 0);
        put16(directory, 0);
        put16(directory, 0);
        // The Unix mode is the upper half: 0100644 becomes 0x81A40000.
        put32(directory, item.mode << 16);
        put32(directory, offset);
        directory.append(item.name);
    }
    const quint32 directoryOffset = quint32(archive.size());
    archive.append(directory);
    archive.append("PK\x05\x06", 4);
    put16(archive, 0);
    put16(archive, 0);
    put16(archive, quint16(items.size()));
    put16(archive, quint16(items.size()));
    put32(archive, quint32(directory.size()));
    put32(archive, directoryOffset);
    put16(archive, 0);
    return archive;
}

} // namespace zpackage
