/*
 * Lists the entries of a ZIP archive and extracts those that are stored or deflated. The path runs
 * backwards through the file: the end record leads to the central directory, whose headers become
 * Entry values, and an Entry leads to its local header and the data behind it. Extraction seeks
 * once and then reads on from there, so nothing else may move the device meanwhile. Failure shows
 * as false, or as no value from the functions that return an optional.
 */
#include "zip.h"

#include <QBuffer>
#include <QIODevice>
#include <QtEndian>

#include <sys/stat.h>
#include <zlib.h>

namespace zrt::zip {
namespace {

// Bounds what readEntry() gathers in memory, 67,108,864 bytes; extractEntry() works chunk by chunk
// and has no such limit.
constexpr quint64 MaxReadEntrySize = 64 << 20;
constexpr int ChunkSize = 64 * 1024;
constexpr int SearchChunk = 8192;
// All ones in a 16-bit or 32-bit field mean that the true value may stand in a ZIP64 record
// instead.
constexpr quint16 Zip64Count = 0xFFFF;
constexpr quint32 Zip64Value = 0xFFFFFFFF;
constexpr quint16 Zip64ExtraId = 0x0001;
constexpr int ExtraFieldHeader = 4;
constexpr quint16 EncryptedFlag = 0x0001;
constexpr int UnixHost = 3;
enum Compression { Stored = 0, Deflated = 8 };

// The sizes of the format's records, and the offsets of the fields that are read.
namespace EndRecord {
constexpr int Size = 22, Count = 10, DirectoryOffset = 16;
constexpr char Signature[] = "PK\x05\x06";
} // namespace EndRecord
namespace Zip64Locator {
constexpr int Size = 20, RecordOffset = 8;
constexpr char Signature[] = "PK\x06\x07";
} // namespace Zip64Locator
namespace Zip64EndRecord {
constexpr int Size = 56, Count = 32, DirectoryOffset = 48;
constexpr char Signature[] = "PK\x06\x06";
} // namespace Zip64EndRecord
namespace CentralHeader {
constexpr int Size = 46, MadeBy = 4, Flags = 8, Method = 10, Crc = 16, Compressed = 20, Uncompressed = 24,
              NameLength = 28, ExtraLength = 30, CommentLength = 32, ExternalAttributes = 38, LocalOffset = 42;
constexpr char Signature[] = "PK\x01\x02";
} // namespace CentralHeader
namespace LocalHeader {
constexpr int Size = 30, NameLength = 26, ExtraLength = 28;
constexpr char Signature[] = "PK\x03\x04";
} // namespace LocalHeader

// Bytes of the archive, which are either all there or none, and never from beyond its end.
class Record
{
public:
    // The position is compared with end - size, since position + size could overflow. With an end
    // of 100 and a size of 22, position 78 passes and 79 does not. A read that comes back short
    // leaves the record incomplete.
    Record(QIODevice &archive, qint64 end, qint64 position, qint64 size)
        : m_bytes(position >= 0 && size >= 0 && position <= end - size && archive.seek(position) ? archive.read(size)
                                                                                                 : QByteArray())
        , m_complete(size >= 0 && m_bytes.size() == size)
    {
    }

    explicit operator bool() const { return m_complete; }
    const QByteArray &bytes() const { return m_bytes; }
    bool startsWith(const char *signature) const { return m_bytes.startsWith(signature); }
    // The readers of numbers check no bounds: test the record first, and keep the offset plus the
    // number's width within the size that was asked for.
    quint16 u16(int offset) const { return qFromLittleEndian<quint16>(m_bytes.constData() + offset); }
    quint32 u32(int offset) const { return qFromLittleEndian<quint32>(m_bytes.constData() + offset); }
    quint64 u64(int offset) const { return qFromLittleEndian<quint64>(m_bytes.constData() + offset); }

private:
    // Must stay declared before m_complete, whose initializer reads its size.
    const QByteArray m_bytes;
    const bool m_complete;
};

struct Directory
{
    quint64 offset;
    quint64 count;
};

qint64 findEndRecord(QIODevice &archive, qint64 end)
{
    const QByteArray signature(EndRecord::Signature);
    // The record and a comment of at most 64 KiB end the archive.
    const qint64 floor = qMax<qint64>(0, end - EndRecord::Size - 0xFFFF);
    // Goes from the end towards the front, so the last fitting signature wins. Each chunk but the
    // first also takes the four bytes after it, to find a signature that straddles two chunks:
    // with an end of 20000, the first covers 11808 to 20000 and the second 3616 to 11812.
    for (qint64 last = end; last > floor; last -= SearchChunk) {
        const qint64 start = qMax(floor, last - SearchChunk);
        const Record chunk(archive, end, start, qMin(end - start, last - start + signature.size()));
        for (int found = chunk.bytes().lastIndexOf(signature); found >= 0;
             found = chunk.bytes().lastIndexOf(signature, found - 1)) {
            // A signature with fewer than 22 bytes from its start to the end cannot begin a
            // record, so the search goes on before it.
            if (Record(archive, end, start + found, EndRecord::Size))
                return start + found;
            // The next search would start at -1, which lastIndexOf() takes as the last byte, and
            // the loop would find the same signatures for ever.
            if (found == 0)
                break;
        }
    }
    return -1;
}

std::optional<Directory> findDirectory(QIODevice &archive, qint64 end)
{
    const qint64 position = findEndRecord(archive, end);
    const Record record(archive, end, position, EndRecord::Size);
    if (!record)
        return {};
    Directory directory{record.u32(EndRecord::DirectoryOffset), record.u16(EndRecord::Count)};
    if (record.u16(EndRecord::Count) != Zip64Count && record.u32(EndRecord::DirectoryOffset) != Zip64Value)
        return directory;

    const Record locator(archive, end, position - Zip64Locator::Size, Zip64Locator::Size);
    // Without a locator the values are taken literally, as an archive may really hold 65535
    // entries.
    if (!locator || !locator.startsWith(Zip64Locator::Signature))
        return directory;
    const quint64 recordOffset = locator.u64(Zip64Locator::RecordOffset);
    // An offset beyond the end becomes -1, which Record refuses; a plain conversion to a signed
    // number could wrap.
    const Record end64(archive, end, recordOffset > quint64(end) ? -1 : qint64(recordOffset), Zip64EndRecord::Size);
    if (!end64 || !end64.startsWith(Zip64EndRecord::Signature))
        return {};
    return Directory{end64.u64(Zip64EndRecord::DirectoryOffset), end64.u64(Zip64EndRecord::Count)};
}

// Takes the 64-bit values that the ZIP64 field holds for those of the header that are all ones.
bool applyZip64Field(const QByteArray &extra, Entry &entry)
{
    int field = 0;
    while (field + ExtraFieldHeader <= extra.size()) {
        const quint16 id = qFromLittleEndian<quint16>(extra.constData() + field);
        const quint16 length = qFromLittleEndian<quint16>(extra.constData() + field + 2);
        const int data = field + ExtraFieldHeader;
        // Checked before the id is looked at, so that any field reaching beyond the extra data
        // fails the entry.
        if (data + length > extra.size())
            return false;
        if (id == Zip64ExtraId) {
            int offset = data;
            // The order is fixed by the format, and a value that fitted its header has no place in
            // the field. If size and localOffset are all ones but compressedSize is 100, the first
            // eight bytes are the size and the next eight the offset.
            for (quint64 *value : {&entry.size, &entry.compressedSize, &entry.localOffset}) {
                if (*value != Zip64Value)
                    continue;
                if (offset + int(sizeof(quint64)) > data + length)
                    return false;
                *value = qFromLittleEndian<quint64>(extra.constData() + offset);
                offset += sizeof(quint64);
            }
            return true;
        }
        // Moves on by at least the four bytes of the field's header, so that a field of length 0
        // cannot stall the loop.
        field = data + length;
    }
    return true;
}

qint64 archiveEnd(QIODevice &archive, qint64 size)
{
    // A negative size stands for the whole device, and one beyond the device's end is cut to it.
    return size < 0 ? archive.size() : qMin(size, archive.size());
}

// Where the entry's data begins, after its local header; -1 when the header is not there.
qint64 dataOffset(QIODevice &archive, qint64 end, const Entry &entry)
{
    if (entry.localOffset > quint64(end))
        return -1;
    const Record header(archive, end, qint64(entry.localOffset), LocalHeader::Size);
    if (!header || !header.startsWith(LocalHeader::Signature))
        return -1;
    // The lengths come from the local header, as its extra field may differ in length from the one
    // in the central directory.
    const qint64 data = qint64(entry.localOffset) + LocalHeader::Size + header.u16(LocalHeader::NameLength)
                        + header.u16(LocalHeader::ExtraLength);
    // With an end of 1000 and data at 900, a compressed size of 100 passes and 101 does not. Data
    // at 1030 leaves no room, where a plain subtraction would give -30 and turn into a huge
    // unsigned number.
    return entry.compressedSize <= quint64(end - qMin(end, data)) ? data : -1;
}

class Inflater
{
public:
    // Negative window bits select raw deflate data, since ZIP entries carry no zlib header or
    // trailer.
    Inflater() { m_ready = inflateInit2(&m_stream, -MAX_WBITS) == Z_OK; }
    ~Inflater()
    {
        if (m_ready)
            inflateEnd(&m_stream);
    }
    // zlib's state points back to its z_stream, so a copy could not be used, and both would end
    // the same state.
    Inflater(const Inflater &) = delete;
    Inflater &operator=(const Inflater &) = delete;

    bool isReady() const { return m_ready; }
    z_stream &stream() { return m_stream; }

private:
    // Zeroed because inflateInit2() reads the allocator and input fields; null allocators select
    // zlib's own.
    z_stream m_stream{};
    bool m_ready = false;
};

bool writeAll(QIODevice &out, const char *data, qint64 size)
{
    return size == 0 || out.write(data, size) == size;
}

bool copyStored(QIODevice &archive, const Entry &entry, QIODevice &out, quint32 &crc,
                const std::function<void(quint64)> &written)
{
    if (entry.compressedSize != entry.size)
        return false;
    quint64 done = 0;
    while (done < entry.size) {
        // A read may bring less than was asked for, so the loop counts what came. An empty one has
        // to end it, or it would never finish.
        const QByteArray chunk = archive.read(qint64(qMin<quint64>(ChunkSize, entry.size - done)));
        if (chunk.isEmpty() || !writeAll(out, chunk.constData(), chunk.size()))
            return false;
        crc = ::crc32(crc, reinterpret_cast<const Bytef *>(chunk.constData()), uInt(chunk.size()));
        done += quint64(chunk.size());
        if (written)
            written(done);
    }
    return true;
}

bool inflateInto(QIODevice &archive, const Entry &entry, QIODevice &out, quint32 &crc,
                 const std::function<void(quint64)> &written)
{
    Inflater inflater;
    if (!inflater.isReady())
        return false;
    z_stream &stream = inflater.stream();
    // Outlives the rounds of the loop, because the stream points into it until its input is used
    // up.
    QByteArray input;
    QByteArray output(ChunkSize, '\0');
    quint64 remaining = entry.compressedSize;
    quint64 done = 0;
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        // Input can be left over when the output buffer filled first; it must be used up before
        // next_in is set anew.
        if (stream.avail_in == 0) {
            if (remaining == 0)
                return false;
            input = archive.read(qint64(qMin<quint64>(remaining, ChunkSize)));
            if (input.isEmpty())
                return false;
            remaining -= quint64(input.size());
            stream.next_in = reinterpret_cast<Bytef *>(input.data());
            stream.avail_in = uInt(input.size());
        }
        stream.next_out = reinterpret_cast<Bytef *>(output.data());
        stream.avail_out = uInt(output.size());
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END)
            return false;
        // done never passes entry.size, so the subtraction below cannot wrap. For an entry of
        // 100000 bytes, a first round of 65536 leaves 34464 for the rest.
        const uInt produced = uInt(output.size()) - stream.avail_out;
        // More than the record says is refused before it is written.
        if (produced > entry.size - done || !writeAll(out, output.constData(), produced))
            return false;
        crc = ::crc32(crc, reinterpret_cast<const Bytef *>(output.constData()), produced);
        done += produced;
        if (written && produced > 0)
            written(done);
    }
    return done == entry.size;
}

} // namespace

// The slash tells a directory even where the header brought no Unix mode. listEntries() has turned
// backslashes round by then, so a name stored as "dir\" counts too.
bool Entry::isDirectory() const
{
    return name.endsWith('/') || S_ISDIR(mode);
}

bool Entry::isSymLink() const
{
    return S_ISLNK(mode);
}

std::optional<QVector<Entry>> listEntries(QIODevice &archive, qint64 size)
{
    using namespace CentralHeader;
    const qint64 end = archiveEnd(archive, size);
    const auto directory = findDirectory(archive, end);
    if (!directory || directory->offset > quint64(end))
        return {};
    // Each entry takes at least a header, so a count beyond what the bytes can hold is a lie.
    if (directory->count > quint64(end - qint64(directory->offset)) / Size)
        return {};

    QVector<Entry> entries;
    // The check above bounds this reservation by the archive's real size: 1000 bytes after the
    // offset allow at most 21 headers of 46 bytes.
    entries.reserve(int(directory->count));
    qint64 position = qint64(directory->offset);
    for (quint64 i = 0; i < directory->count; ++i) {
        const Record header(archive, end, position, Size);
        // One unreadable header or empty name discards the whole list, not just that entry.
        if (!header || !header.startsWith(Signature) || header.u16(NameLength) == 0)
            return {};
        const Record name(archive, end, position + Size, header.u16(NameLength));
        const Record extra(archive, end, position + Size + header.u16(NameLength), header.u16(ExtraLength));
        if (!name || !extra)
            return {};
        Entry entry;
        entry.name = QByteArray(name.bytes()).replace('\\', '/');
        entry.method = header.u16(Method);
        entry.compressedSize = header.u32(Compressed);
        entry.size = header.u32(Uncompressed);
        entry.localOffset = header.u32(LocalOffset);
        entry.crc32 = header.u32(Crc);
        entry.encrypted = header.u16(Flags) & EncryptedFlag;
        // The high byte names the system that made the entry, and for Unix the upper half of the
        // attributes is the file mode: 0x81A40000 gives 0x81A4, octal 100644, a regular file.
        if (header.u16(MadeBy) >> 8 == UnixHost)
            entry.mode = header.u32(ExternalAttributes) >> 16;
        if (!applyZip64Field(extra.bytes(), entry))
            return {};
        entries.append(entry);
        // The comment is not read, but its length must be counted to reach the next header.
        position += Size + header.u16(NameLength) + header.u16(ExtraLength) + header.u16(CommentLength);
    }
    return entries;
}

namespace {

enum class Checksum { Check, Ignore };

bool extract(QIODevice &archive, const Entry &entry, QIODevice &out, qint64 size, Checksum checksum,
             const std::function<void(quint64)> &written)
{
    const qint64 end = archiveEnd(archive, size);
    const qint64 data = dataOffset(archive, end, entry);
    // Refused here, before anything is written to out.
    if (entry.encrypted || data < 0 || !archive.seek(data))
        return false;
    quint32 crc = ::crc32(0, nullptr, 0);
    bool complete = false;
    if (entry.method == Stored)
        complete = copyStored(archive, entry, out, crc, written);
    else if (entry.method == Deflated)
        complete = inflateInto(archive, entry, out, crc, written);
    // A method other than the two above leaves complete false. The checksum is known only after
    // the last byte is written, so a false result can leave data in out that the caller must
    // discard.
    return complete && (checksum == Checksum::Ignore || crc == entry.crc32);
}

} // namespace

bool extractEntry(QIODevice &archive, const Entry &entry, QIODevice &out, qint64 size,
                  const std::function<void(quint64)> &written)
{
    return extract(archive, entry, out, size, Checksum::Check, written);
}

// Lists the whole directory at each call; to read many entries, list once and use extractEntry().
std::optional<QByteArray> readEntry(QIODevice &archive, const QByteArray &name)
{
    const auto entries = listEntries(archive);
    if (!entries)
        return {};
    for (const Entry &entry : *entries) {
        // Names are compared exactly, with "/" between their parts. The first match decides: if it
        // is too large or fails to extract, no later entry of that name is tried.
        if (entry.name != name)
            continue;
        if (entry.size > MaxReadEntrySize)
            return {};
        QBuffer contents;
        contents.open(QIODevice::WriteOnly);
        // Documents that other programs wrote with a wrong or missing checksum have always opened.
        if (!extract(archive, entry, contents, -1, Checksum::Ignore, {}))
            return {};
        return contents.data();
    }
    return {};
}

} // namespace zrt::zip
