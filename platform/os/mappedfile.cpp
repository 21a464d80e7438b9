#include "mappedfile.h"

#include <QFile>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace os {

qint64 MappedFile::pageSize()
{
    static const qint64 size = ::sysconf(_SC_PAGESIZE);
    return size;
}

bool MappedFile::fail()
{
    m_error = errno;
    m_file.reset();
    return false;
}

bool MappedFile::open(const QString &path, qint64 size)
{
    close();
    m_error = 0;
    if (path.isEmpty() || size <= 0) {
        m_error = EINVAL;
        return false;
    }
    const QByteArray name = QFile::encodeName(path);
    // Only the user's own regular file is mapped, grown and written: a link in its place, which may lead to a file of
    // the user's, or to nothing, where a new file would be made, is not followed, and a pipe is not waited for.
    m_file = Descriptor(retryOnInterrupt([&] {
        return ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0600);
    }));
    if (!m_file)
        return fail();
    const qint64 page = pageSize();
    const qint64 length = (size + page - 1) / page * page;
    struct stat info;
    if (::fstat(m_file.get(), &info) != 0)
        return fail();
    // One that bears other names too is another's as well, as a file of the user's that a hard link in its place names.
    if (!S_ISREG(info.st_mode) || info.st_uid != ::geteuid() || info.st_nlink > 1) {
        m_error = S_ISREG(info.st_mode) ? EPERM : EINVAL;
        m_file.reset();
        return false;
    }
    // Allocating the new bytes makes a full disk fail here rather than raise SIGBUS on a later write to the view.
    if (info.st_size < length) {
        if (const int failure = ::posix_fallocate(m_file.get(), info.st_size, length - info.st_size)) {
            m_error = failure;
            m_file.reset();
            return false;
        }
    }
    void *view = ::mmap(nullptr, size_t(length), PROT_READ | PROT_WRITE, MAP_SHARED, m_file.get(), 0);
    if (view == MAP_FAILED)
        return fail();
    m_data = static_cast<char *>(view);
    m_size = length;
    return true;
}

bool MappedFile::flush()
{
    if (!m_data) {
        m_error = EBADF;
        return false;
    }
    if (::msync(m_data, size_t(m_size), MS_SYNC) != 0) {
        m_error = errno;
        return false;
    }
    m_error = 0;
    return true;
}

bool MappedFile::close()
{
    bool ok = true;
    if (m_data) {
        ok = ::munmap(m_data, size_t(m_size)) == 0;
        m_error = ok ? 0 : errno;
        m_data = nullptr;
        m_size = 0;
    }
    m_file.reset();
    return ok;
}

} // namespace os
