#pragma once

#include <QByteArray>
#include <QVector>

#include <functional>
#include <optional>

class QIODevice;

// Reads ZIP archives, stored or deflated, ZIP64 included. Nothing in an archive is trusted: every size and offset is
// checked against the bytes that are there.
namespace zrt::zip {

struct Entry
{
    // As stored, with a backslash read as a slash.
    QByteArray name;
    int method = 0;
    quint64 compressedSize = 0;
    quint64 size = 0;
    quint64 localOffset = 0;
    quint32 crc32 = 0;
    // The Unix mode from the external attributes, type bits included; 0 when the archive was made elsewhere.
    quint32 mode = 0;
    bool encrypted = false;

    bool isDirectory() const;
    bool isSymLink() const;
};

// The entries of the archive held in the first `size` bytes of the device (all of it for -1), in the order of its
// central directory. Nothing when the directory is damaged or lies beyond those bytes.
std::optional<QVector<Entry>> listEntries(QIODevice &archive, qint64 size = -1);

// Streams an entry of that archive into `out` a chunk at a time. `written` hears the bytes written so far after each
// chunk. False for an entry that is encrypted, of another method, damaged, larger or smaller than its record says or
// whose CRC-32 differs, and when `out` takes fewer bytes than it was given.
bool extractEntry(QIODevice &archive, const Entry &entry, QIODevice &out, qint64 size = -1,
                  const std::function<void(quint64 written)> &written = {});

// One entry, whole; nothing when it is missing, damaged or larger than 64 MiB. The name is matched with case, and the
// checksum is not checked.
std::optional<QByteArray> readEntry(QIODevice &archive, const QByteArray &name);

} // namespace zrt::zip
