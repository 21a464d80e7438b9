/*
 * Extracts one named entry by following the package's records from its end: the end record gives
 * the directory, the directory gives the entry, and the entry's local header gives the place of
 * the data. A step that fails yields nothing and stops those after it. The steps share the
 * device's position: seekData() leaves it at the first byte of data, where the stored read or
 * inflateEntry() goes on, so nothing may move it in between. The device must therefore be able to
 * seek.
 */
#include "zipentry.h"

#include <QIODevice>
#include <QtEndian>

#include <zlib.h>

namespace {

// The limit also keeps an accepted size within the int that inflateEntry() casts it to.
constexpr quint32 MaxEntrySize = 64 << 20;
constexpr int ChunkSize = 8192;
constexpr quint16 Zip64Count = 0xFFFF;
constexpr quint32 Zip64Value = 0xFFFFFFFF;
constexpr quint16 Zip64Version = 45;
constexpr int ExtraFieldHeader = 4;
enum Method { Stored = 0, Deflated = 8 };

// The sizes of the format's records, and the offsets of the fields that are read.
namespace EndRecord {
// Twenty bytes end just after the directory offset, a 4-byte field at 16, which is the last one
// needed here.
constexpr int Size = 20, Count = 10, DirectoryOffset = 16;
}
namespace Zip64Locator {
constexpr int Distance = 20, Size = 18, RecordOffset = 8;
}
namespace Zip64EndRecord {
constexpr int Size = 56, Count = 32, DirectoryOffset = 48;
}
namespace CentralHeader {
constexpr int Size = 46, Method = 10, Compressed = 20, Uncompressed = 24, NameLength = 28, ExtraLength = 30,
              CommentLength = 32, LocalOffset = 42;
}
namespace LocalHeader {
constexpr int Size = 30, Version = 4, NameLength = 26, ExtraLength = 28;
}
namespace Zip64Sizes {
constexpr int Size = 32, Uncompressed = 4, Compressed = 12;
}

/// Bytes of the package, which are either all there or none.
class Record
{
public:
    // A negative position stands for "not found" and gives an incomplete record, so callers can
    // pass on a failed search without a test of their own.
    Record(QIODevice &package, qint64 position, int size)
        : m_bytes(position >= 0 && package.seek(position) ? package.read(size) : QByteArray())
        , m_complete(m_bytes.size() == size)
    {
    }

    explicit operator bool() const { return m_complete; }
    const QByteArray &bytes() const { return m_bytes; }
    // The offset is not checked: the caller first tests the record, or the size of its bytes, to
    // know that the field is there.
    quint16 u16(int offset) const { return qFromLittleEndian<quint16>(m_bytes.constData() + offset); }
    quint32 u32(int offset) const { return qFromLittleEndian<quint32>(m_bytes.constData() + offset); }

private:
    // Must stay declared before m_complete, whose initializer reads its size.
    const QByteArray m_bytes;
    const bool m_complete;
};

struct Directory
{
    qint64 offset;
    int count;
    bool zip64;
};

struct Entry
{
    int method;
    quint32 compressed;
    quint32 uncompressed;
    quint32 localOffset;
};

qint64 seekEndOfCentralDirectory(QIODevice &package)
{
    const QByteArray signature("PK\x05\x06");
    for (qint64 end = package.size(); end > 0; end -= ChunkSize) {
        const qint64 start = qMax<qint64>(0, end - ChunkSize);
        // Each read goes four bytes past its chunk, so a signature across a boundary is found
        // whole. In a package of 20000 bytes the first chunk starts at 11808 and the second read
        // covers 3616 to 11812, which takes in a signature at 11806. The bytes are used even from
        // an incomplete record, since the read at the package's end comes out short.
        const int found = Record(package, start, ChunkSize + signature.size()).bytes().lastIndexOf(signature);
        if (found >= 0)
            return start + found;
    }
    return -1;
}

std::optional<Directory> findDirectory(QIODevice &package)
{
    const qint64 position = seekEndOfCentralDirectory(package);
    const Record end(package, position, EndRecord::Size);
    if (!end)
        return {};
    // A count of 65535 says that the real one is in the zip64 record, which is reached through the
    // locator 20 bytes before this record.
    if (end.u16(EndRecord::Count) != Zip64Count)
        return Directory{end.u32(EndRecord::DirectoryOffset), end.u16(EndRecord::Count), false};

    const Record locator(package, position - Zip64Locator::Distance, Zip64Locator::Size);
    const Record end64(package, locator ? locator.u32(Zip64Locator::RecordOffset) : qint64(-1), Zip64EndRecord::Size);
    if (!end64)
        return {};
    return Directory{end64.u32(Zip64EndRecord::DirectoryOffset), end64.u16(Zip64EndRecord::Count), true};
}

void applyZip64Field(const Record &extra, Entry &entry)
{
    int offset = ExtraFieldHeader;
    // The field holds only the values marked 0xFFFFFFFF in the header, in this order, so the
    // offset moves on only after one is taken. With only the local offset marked, it is read at 4;
    // with the uncompressed size marked too, that is at 4 and the local offset at 12.
    for (quint32 *value : {&entry.uncompressed, &entry.compressed, &entry.localOffset}) {
        if (*value == Zip64Value && offset + int(sizeof(quint64)) <= extra.bytes().size()) {
            *value = extra.u32(offset);
            offset += sizeof(quint64);
        }
    }
}

std::optional<Entry> findCentralDirectoryEntry(QIODevice &package, const Directory &directory, const QByteArray &wanted)
{
    using namespace CentralHeader;
    qint64 position = directory.offset;
    for (int i = 0; i < directory.count; ++i) {
        const Record header(package, position, Size);
        // A cut-off header or one without a name ends the whole search, since the next position
        // could not be relied on.
        if (!header || header.u16(NameLength) == 0)
            return {};
        const Record name(package, position + Size, header.u16(NameLength));
        if (!name)
            return {};
        if (QByteArray(name.bytes()).replace('\\', '/') == wanted) {
            // Method needs its qualifier here, because the enum of that name is in scope as well.
            Entry entry{header.u16(CentralHeader::Method), header.u32(Compressed), header.u32(Uncompressed),
                        header.u32(LocalOffset)};
            // The device stands just after the name that was read last, which is where the extra
            // field begins.
            if (directory.zip64)
                applyZip64Field(Record(package, package.pos(), header.u16(ExtraLength)), entry);
            return entry;
        }
        // Counted from the header's own lengths and not from the device's position: a name of 17
        // bytes without extra field or comment puts the next header 46 + 17 = 63 bytes on.
        position += Size + header.u16(NameLength) + header.u16(ExtraLength) + header.u16(CommentLength);
    }
    return {};
}

bool seekData(QIODevice &package, Entry &entry)
{
    const Record header(package, entry.localOffset, LocalHeader::Size);
    if (!header)
        return false;
    // The local header's own lengths are used, as its extra field may differ from the directory's.
    // With the header at 100 and a name of 17 bytes, the extra field starts at 147; if it is 28
    // bytes long, the data starts at 175. The sum is 64-bit so that an offset near 4 GiB does not
    // wrap.
    const qint64 extraPosition = qint64(entry.localOffset) + LocalHeader::Size + header.u16(LocalHeader::NameLength);
    if (header.u16(LocalHeader::Version) == Zip64Version) {
        const Record sizes(package, extraPosition, Zip64Sizes::Size);
        if (!sizes)
            return false;
        entry.uncompressed = sizes.u32(Zip64Sizes::Uncompressed);
        entry.compressed = sizes.u32(Zip64Sizes::Compressed);
    }
    return package.seek(extraPosition + header.u16(LocalHeader::ExtraLength));
}

QByteArray inflateEntry(QIODevice &package, const Entry &entry)
{
    z_stream stream{};
    // Negative window bits select raw deflate data, which is what a ZIP entry holds, without a
    // zlib header.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return {};
    // Sized by what the package declares, so the caller must have checked that against
    // MaxEntrySize.
    QByteArray output(int(entry.uncompressed), '\0');
    stream.next_out = reinterpret_cast<Bytef *>(output.data());
    stream.avail_out = entry.uncompressed;

    QByteArray input;
    qint64 remaining = entry.compressed;
    int status = Z_OK;
    while (status == Z_OK && stream.avail_out > 0) {
        // Refilled only once zlib has used up the last chunk, because next_in points into this
        // buffer. When the data runs out early, inflate() is called without input, makes no
        // progress and returns an error, which ends the loop.
        if (stream.avail_in == 0) {
            input = package.read(qMin<qint64>(remaining, ChunkSize));
            remaining -= input.size();
            stream.next_in = reinterpret_cast<Bytef *>(input.data());
            stream.avail_in = uInt(input.size());
        }
        status = inflate(&stream, Z_SYNC_FLUSH);
    }
    output.truncate(status == Z_OK || status == Z_STREAM_END ? int(stream.total_out) : 0);
    inflateEnd(&stream);
    return output;
}

} // namespace

std::optional<QByteArray> readZipEntry(QIODevice &package, const QByteArray &name)
{
    const auto directory = findDirectory(package);
    auto entry = directory ? findCentralDirectoryEntry(package, *directory, name) : std::nullopt;
    // The size is compared after seekData(), which may replace it with the one from the local
    // header.
    if (!entry || !seekData(package, *entry) || entry->uncompressed > MaxEntrySize)
        return {};

    QByteArray contents;
    if (entry->method == Stored)
        contents = package.read(qMin(entry->compressed, entry->uncompressed));
    else if (entry->method == Deflated)
        contents = inflateEntry(package, *entry);
    // Short reads and failed inflation show up here as fewer bytes than declared. An entry
    // declared as empty gives an empty array, which is not the same as nothing.
    return quint32(contents.size()) == entry->uncompressed ? std::optional(contents) : std::nullopt;
}
