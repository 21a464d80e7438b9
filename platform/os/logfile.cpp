#include "logfile.h"

#include "descriptor.h"
#include "placekind_p.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace os {
namespace {

constexpr mode_t LogMode = 0600;

} // namespace

bool openLogFile(QFile &file, const QString &path, QString *refusal)
{
    return openOwnFile(file, path, OwnFileOpening::Append, refusal);
}

bool openOwnFile(QFile &file, const QString &path, OwnFileOpening how, QString *refusal)
{
    const QByteArray name = QFile::encodeName(path);
    QString why;
    const int opening = how == OwnFileOpening::Append             ? O_APPEND | O_CREAT
                        : how == OwnFileOpening::AppendToExisting ? O_APPEND
                                                                  : O_CREAT;
    Descriptor descriptor(retryOnInterrupt([&] {
        return ::open(name.constData(), O_WRONLY | opening | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK, LogMode);
    }));
    struct stat info;
    if (!descriptor) {
        const int error = errno;
        if (error == ENOENT && how == OwnFileOpening::AppendToExisting) {
            if (refusal)
                refusal->clear();
            return false;
        }
        // A link is refused as ELOOP, a pipe that nobody reads as ENXIO, a folder as EISDIR: the place says which.
        why = ::lstat(name.constData(), &info) == 0 ? notARegularFile(info.st_mode) : QString();
        if (why.isEmpty())
            why = QString::fromLocal8Bit(std::strerror(error));
    } else if (::fstat(descriptor.get(), &info) != 0) {
        why = QString::fromLocal8Bit(std::strerror(errno));
    } else {
        why = notARegularFile(info.st_mode);
        // A file of the program's own bears one name. One with more is another's too, as a file of the user's that a
        // hard link in its place names, which would take the program's bytes or be emptied.
        if (why.isEmpty() && info.st_nlink > 1)
            why = QStringLiteral("the file has other names too, and may be the user's");
    }
    // Emptied only once it is known to be a regular file: opening with O_TRUNC would empty a device in its place.
    if (why.isEmpty() && how == OwnFileOpening::Truncate && ::ftruncate(descriptor.get(), 0) != 0)
        why = QString::fromLocal8Bit(std::strerror(errno));
    if (why.isEmpty()) {
        const int flags = ::fcntl(descriptor.get(), F_GETFL);
        if (flags >= 0)
            ::fcntl(descriptor.get(), F_SETFL, flags & ~O_NONBLOCK);
        const QIODevice::OpenMode mode = how == OwnFileOpening::Truncate
                                             ? QIODevice::WriteOnly | QIODevice::Unbuffered
                                             : QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered;
        if (file.open(descriptor.get(), mode, QFileDevice::AutoCloseHandle)) {
            descriptor.release();
            return true;
        }
        why = file.errorString();
    }
    if (refusal)
        *refusal = why;
    return false;
}

} // namespace os
