#include "folderprobe.h"

#include <QFile>
#include <QString>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

// What the probe writes: a folder that takes a file but no bytes, as on a full disk, is no place for the updater.
constexpr char Content[] = "updatepath";
constexpr ssize_t ContentSize = sizeof(Content) - 1;

bool writeContent(int descriptor)
{
    ssize_t written = 0;
    while (written < ContentSize) {
        const ssize_t step = ::write(descriptor, Content + written, size_t(ContentSize - written));
        if (step < 0 && errno == EINTR)
            continue;
        if (step <= 0)
            return false;
        written += step;
    }
    return true;
}

// For a file system that makes no unnamed files: the rights that a new file there would need, and room for it.
bool looksWritable(const QByteArray &path)
{
    struct stat info;
    struct statvfs disk;
    if (::stat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode)
        || ::faccessat(AT_FDCWD, path.constData(), W_OK | X_OK, AT_EACCESS) != 0
        || ::statvfs(path.constData(), &disk) != 0 || (disk.f_flag & ST_RDONLY) != 0)
        return false;
    // Root may also use the blocks that the file system keeps back from others. One that counts no files has no limit
    // on them.
    const fsblkcnt_t blocks = ::geteuid() == 0 ? disk.f_bfree : disk.f_bavail;
    return blocks > 0 && (disk.f_files == 0 || disk.f_favail > 0);
}

} // namespace

bool canWriteInFolder(const QString &folder)
{
    if (folder.isEmpty())
        return false;
    const QByteArray path = QFile::encodeName(folder);
    int descriptor;
    do
        descriptor = ::open(path.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, S_IRUSR | S_IWUSR);
    while (descriptor < 0 && errno == EINTR);
    if (descriptor >= 0) {
        const bool written = writeContent(descriptor);
        ::close(descriptor);
        return written;
    }
    // A file system that cannot make a file without a name says so; a system older than such files opens the folder
    // for writing and refuses that.
    return (errno == EOPNOTSUPP || errno == EISDIR) && looksWritable(path);
}
