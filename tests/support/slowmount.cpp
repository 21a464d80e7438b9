/*
 * Mounts a one-file FUSE file system and answers the kernel's requests from memory. mount() opens
 * the device, mounts it over the folder and starts serve() on a thread of its own, which reads one
 * request, answers it and goes on to the next until the mount ends. As this one thread also sleeps
 * out the read delay, reads made at the same time queue: two with a delay of 100 ms take 200 ms
 * together. The destructor undoes the steps in the order unmount, join, close.
 */
#include "slowmount.h"

#include <QFile>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <iterator>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <linux/fuse.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace test {

namespace {

constexpr quint64 RootNode = FUSE_ROOT_ID;
constexpr quint64 FileNode = 2;
// The kernel asks for reads of at most this much, and needs a buffer for the largest of them.
constexpr quint32 MostWrite = 128 * 1024;
constexpr size_t BufferBytes = MostWrite + 4096;

fuse_attr attributesOf(quint64 node, qint64 size)
{
    fuse_attr attributes{};
    attributes.ino = node;
    attributes.uid = ::geteuid();
    attributes.gid = ::getegid();
    attributes.blksize = 4096;
    if (node == RootNode) {
        attributes.mode = S_IFDIR | 0755;
        attributes.nlink = 2;
    } else {
        attributes.mode = S_IFREG | 0644;
        attributes.nlink = 1;
        attributes.size = quint64(size);
        // Rounded up to whole units of 512 bytes: 512 bytes give 1 block, 513 give 2, an empty
        // file gives 0.
        attributes.blocks = quint64((size + 511) / 512);
    }
    return attributes;
}

} // namespace

std::unique_ptr<SlowMount> SlowMount::mount(const QString &folder, const QString &fileName, const QByteArray &contents,
                                            int readDelayMs)
{
    // Owned from the start, so an early return runs the destructor, which undoes just the steps
    // that m_device and m_mounted record as done.
    std::unique_ptr<SlowMount> mount(new SlowMount(folder, fileName, contents, readDelayMs));
    mount->m_device = ::open("/dev/fuse", O_RDWR | O_CLOEXEC);
    if (mount->m_device < 0)
        return nullptr;
    // The kernel reads rootmode as octal: 40000 is the directory type, which has to agree with the
    // mode that attributesOf() gives the root.
    const QByteArray options = "fd=" + QByteArray::number(mount->m_device) + ",rootmode=40000,user_id="
                               + QByteArray::number(::geteuid()) + ",group_id=" + QByteArray::number(::getegid());
    mount->m_mounted =
        ::mount("slowmount", QFile::encodeName(folder).constData(), "fuse", MS_NOSUID | MS_NODEV, options.constData())
        == 0;
    if (!mount->m_mounted)
        return nullptr;
    // Started last: a read from the device fails until the mount has tied it to a file system, and
    // serve() would end at once.
    mount->m_server = std::thread(&SlowMount::serve, mount.get());
    return mount;
}

SlowMount::SlowMount(const QString &folder, const QString &fileName, const QByteArray &contents, int readDelayMs)
    : m_folder(folder)
    , m_fileName(fileName)
    , m_contents(contents)
    , m_readDelayMs(readDelayMs)
{
}

SlowMount::~SlowMount()
{
    // Once it is unmounted the server's next read fails, and it ends.
    if (m_mounted)
        ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
    // A detached mount lives on until its last open file is closed, and this join waits for that.
    // The device is closed only afterwards, since the thread still reads from it.
    if (m_server.joinable())
        m_server.join();
    if (m_device >= 0)
        ::close(m_device);
}

void SlowMount::serve()
{
    std::vector<char> buffer(BufferBytes);
    for (;;) {
        const ssize_t length = ::read(m_device, buffer.data(), buffer.size());
        // A signal, or a request withdrawn before it was read, is no reason to stop.
        if (length < 0 && (errno == EINTR || errno == ENOENT))
            continue;
        // Also catches the -1 of a failed read. Without the cast the comparison would be unsigned,
        // and -1 would pass as a huge length.
        if (length < ssize_t(sizeof(fuse_in_header)))
            return;
        fuse_in_header request;
        std::memcpy(&request, buffer.data(), sizeof request);
        const char *body = buffer.data() + sizeof request;

        int error = 0;
        QByteArray reply;
        const auto put = [&reply](const auto &value) {
            reply.append(reinterpret_cast<const char *>(&value), int(sizeof value));
        };
        switch (request.opcode) {
        case FUSE_INIT: {
            fuse_init_in asked;
            std::memcpy(&asked, body, sizeof asked);
            fuse_init_out answer{};
            answer.major = FUSE_KERNEL_VERSION;
            // Both sides then speak the older of the two minor versions: a kernel that offers 31
            // to a server built with 38 gets 31.
            answer.minor = qMin<quint32>(asked.minor, FUSE_KERNEL_MINOR_VERSION);
            answer.max_readahead = asked.max_readahead;
            answer.max_write = MostWrite;
            answer.time_gran = 1;
            put(answer);
            break;
        }
        case FUSE_LOOKUP:
            // The body of a lookup is the name, ended by a zero byte. The zeroed validity times in
            // the entry keep the kernel from relying on it later without asking again.
            if (request.nodeid == RootNode && QString::fromUtf8(body) == m_fileName) {
                fuse_entry_out entry{};
                entry.nodeid = FileNode;
                entry.generation = 1;
                entry.attr = attributesOf(FileNode, m_contents.size());
                put(entry);
            } else {
                error = -ENOENT;
            }
            break;
        case FUSE_GETATTR: {
            fuse_attr_out answer{};
            answer.attr = attributesOf(request.nodeid, m_contents.size());
            put(answer);
            break;
        }
        case FUSE_OPEN: {
            fuse_open_out answer{};
            // Each read comes here, none is answered from the system's cache.
            answer.open_flags = FOPEN_DIRECT_IO;
            put(answer);
            break;
        }
        case FUSE_READ: {
            fuse_read_in asked;
            std::memcpy(&asked, body, sizeof asked);
            std::this_thread::sleep_for(std::chrono::milliseconds(m_readDelayMs));
            // The offset is limited before it is narrowed to int, so a large one cannot wrap. With
            // 10 bytes of contents, 4 bytes asked at offset 8 give the last 2, and at offset 10 or
            // beyond give none, which the reader takes as the end of the file.
            reply = m_contents.mid(int(qMin<quint64>(asked.offset, quint64(m_contents.size()))), int(asked.size));
            // Counted before the answer is written, so a caller whose read has returned already
            // finds it in answeredReads().
            ++m_reads;
            break;
        }
        case FUSE_OPENDIR: {
            fuse_open_out answer{};
            put(answer);
            break;
        }
        case FUSE_READDIR: {
            fuse_read_in asked;
            std::memcpy(&asked, body, sizeof asked);
            std::this_thread::sleep_for(std::chrono::milliseconds(m_readDelayMs));
            const std::pair<QByteArray, quint64> entries[] = {
                {".", RootNode}, {"..", RootNode}, {m_fileName.toUtf8(), FileNode}};
            // The offset is the index of the entry to go on with, as each entry carries the index
            // after its own. After the third entry the kernel asks at 3, the loop does not run,
            // and the empty reply ends the list. Listing the folder to its end therefore takes at
            // least two delayed reads.
            for (quint64 index = asked.offset; index < std::size(entries); ++index) {
                const auto &[name, node] = entries[index];
                fuse_dirent entry{};
                entry.ino = node;
                entry.off = index + 1;
                entry.namelen = quint32(name.size());
                entry.type = node == RootNode ? DT_DIR : DT_REG;
                QByteArray record(reinterpret_cast<const char *>(&entry), int(FUSE_NAME_OFFSET));
                record += name;
                // Records are padded to a multiple of 8 bytes, where the next one must start. A
                // name of 2 bytes after the 24 of the fixed part makes 26, so 6 zeros follow.
                record.append(int(FUSE_DIRENT_SIZE(&entry) - size_t(record.size())), '\0');
                // Only whole records may be sent. One that does not fit is left for the next read,
                // which starts at its index.
                if (reply.size() + record.size() > int(asked.size))
                    break;
                reply += record;
            }
            ++m_reads;
            break;
        }
        case FUSE_FLUSH:
        case FUSE_RELEASE:
        case FUSE_RELEASEDIR:
        case FUSE_DESTROY:
            break;
        case FUSE_FORGET:
        case FUSE_BATCH_FORGET:
        case FUSE_INTERRUPT:
            // They take no answer.
            continue;
        default:
            error = -ENOSYS;
            break;
        }
        fuse_out_header header{};
        header.unique = request.unique;
        header.error = error;
        // The kernel accepts an error only as a bare header.
        if (error)
            reply.clear();
        header.len = quint32(sizeof header + size_t(reply.size()));
        QByteArray answer(reinterpret_cast<const char *>(&header), int(sizeof header));
        answer += reply;
        // Header and reply go out in one write, because the kernel takes each write as one
        // complete answer, matched by its unique number and checked against len. ENODEV means that
        // the mount is gone; after other failures, such as an answer to a request since given up,
        // serving goes on.
        if (::write(m_device, answer.constData(), size_t(answer.size())) < 0 && errno == ENODEV)
            return;
        if (request.opcode == FUSE_DESTROY)
            return;
    }
}

} // namespace test
