/*
 * Mounts file systems over folders for tests and takes them away again. An ordinary user has to
 * pass through enterPrivateMounts() before the factories, which need the right to mount. A Mount
 * starts as a folder's name alone; a factory sets its flag once the kernel has agreed, and the
 * destructor undoes only what the flag records.
 */
#include "mounts.h"

#include <QFile>

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace test {

namespace {

bool writeProcFile(const char *path, const QByteArray &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

} // namespace

bool enterPrivateMounts()
{
    if (::unshare(CLONE_NEWNS) != 0) {
        // The ids are read before the new user namespace exists, because inside it they show as
        // the overflow id until the maps are written. User 1000 maps as "1000 1000 1".
        const QByteArray uid = QByteArray::number(::geteuid());
        const QByteArray gid = QByteArray::number(::getegid());
        // Without privileges the kernel accepts a gid_map only after setgroups has been denied, so
        // this order matters.
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 || !writeProcFile("/proc/self/setgroups", "deny")
            || !writeProcFile("/proc/self/uid_map", uid + ' ' + uid + " 1")
            || !writeProcFile("/proc/self/gid_map", gid + ' ' + gid + " 1"))
            return false;
    }
    // Nothing mounted here may reach the machine's own namespace.
    return ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

Mount::Mount(const QString &folder)
    : m_folder(QFile::encodeName(folder))
{
}

Mount::~Mount()
{
    if (m_mounted)
        ::umount2(m_folder, MNT_DETACH);
}

std::unique_ptr<Mount> Mount::smallDisk(const QString &folder, int kib, int files)
{
    auto disk = std::make_unique<Mount>(folder);
    // With 64 and 10 the options read "size=64k,nr_inodes=10".
    QByteArray size = "size=" + QByteArray::number(kib) + 'k';
    if (files > 0)
        size += ",nr_inodes=" + QByteArray::number(files);
    disk->m_mounted = ::mount("tmpfs", disk->m_folder, "tmpfs", 0, size.constData()) == 0;
    return disk->m_mounted ? std::move(disk) : nullptr;
}

std::unique_ptr<Mount> Mount::readOnly(const QString &folder)
{
    auto copy = std::make_unique<Mount>(folder);
    // The kernel ignores the read-only flag on a first bind, so a remount has to add it. If that
    // fails, the flag is already set and the bind is undone with the object.
    copy->m_mounted = ::mount(copy->m_folder, copy->m_folder, nullptr, MS_BIND, nullptr) == 0;
    const bool readOnly =
        copy->m_mounted && ::mount(nullptr, copy->m_folder, nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
    return readOnly ? std::move(copy) : nullptr;
}

bool Mount::fill() const
{
    constexpr int BlockBytes = 4096;
    QFile filler(m_folder + "/filler");
    const QByteArray block(BlockBytes, 'x');
    if (!filler.open(QIODevice::WriteOnly))
        return false;
    while (filler.write(block) == block.size() && filler.flush()) {
    }
    filler.close();
    QFile probe(m_folder + "/probe");
    // Creating the probe takes no data block, but its first byte does, so a failed write shows
    // that none is left.
    const bool full = probe.open(QIODevice::WriteOnly) && !(probe.write("x") == 1 && probe.flush());
    probe.remove();
    return full;
}

void Mount::makeRoom() const
{
    QFile::remove(m_folder + "/filler");
}

} // namespace test
