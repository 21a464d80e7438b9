/*
 * Closes owned descriptors; locks and identifies files already open.
 */
#include "descriptor.h"

#include <QByteArray>

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace os {

void Descriptor::reset(int fd)
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = fd;
}

bool lockFileAtOnce(int file)
{
    // EWOULDBLOCK, from another holder, ends the retrying.
    return retryOnInterrupt([file] { return ::flock(file, LOCK_EX | LOCK_NB); }) == 0;
}

bool isNamedBy(int file, const QByteArray &name)
{
    struct stat opened;
    struct stat named;
    // lstat looks at a link itself, so one leading to the file doesn't match.
    return ::fstat(file, &opened) == 0 && opened.st_nlink > 0 && ::lstat(name.constData(), &named) == 0
           && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

} // namespace os
