#include "userfile.h"

#include "placekind_p.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace os {
namespace {

// As many links in a row as the kernel itself follows.
constexpr int MostLinksFollowed = 40;
constexpr qint64 ReadChunk = 64 * 1024;

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString linkContents(const QByteArray &name)
{
    char target[PATH_MAX];
    const ssize_t length = ::readlink(name.constData(), target, sizeof target);
    return length < 0 ? QString() : QFile::decodeName(QByteArray(target, int(length)));
}

// Where a link's contents \a next lead from the link \a link, as the system follows them: ".." climbs from where the
// link's folder really is, which differs from where its path says when a folder on the way is a link itself.
QString linkDestination(const QString &link, const QString &next)
{
    const QString joined = QFileInfo(next).isRelative() ? QFileInfo(link).path() + u'/' + next : next;
    const QFileInfo place(joined);
    const QString folder = QFileInfo(place.path()).canonicalFilePath();
    return folder.isEmpty() ? QDir::cleanPath(joined) : QDir::cleanPath(folder + u'/' + place.fileName());
}

QString leadsNowhere(const QString &target)
{
    return QStringLiteral("it is a link to %1, which is not there").arg(target);
}

// Whether the link \a link, of which lstat told \a info, was left by another user in a folder that every user may
// write, as the temporary folder: it leads where that user chose. The system itself follows such a link only for its
// owner or the folder's, where it protects them; a writer that follows links by their contents does the same.
bool isAStrangersLink(const QString &link, const struct stat &info)
{
    if (info.st_uid == ::geteuid())
        return false;
    struct stat folder;
    return ::stat(QFile::encodeName(QFileInfo(link).path()).constData(), &folder) == 0 && (folder.st_mode & S_ISVTX)
           && (folder.st_mode & S_IWOTH) && folder.st_uid != info.st_uid;
}

} // namespace

UserFile openUserFile(const QString &path)
{
    UserFile file;
    const QByteArray name = QFile::encodeName(path);
    Descriptor descriptor(
        retryOnInterrupt([&] { return ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK); }));
    if (!descriptor) {
        const int error = errno;
        struct stat info;
        if (error == ENOENT && ::lstat(name.constData(), &info) == 0 && S_ISLNK(info.st_mode)) {
            file.state = UserFileState::Unreadable;
            file.unreadable = leadsNowhere(linkContents(name));
        } else if (error != ENOENT) {
            file.state = UserFileState::Unreadable;
            // A socket cannot be opened at all, nor can a device that is not there, as the terminal of a program
            // that has none: either is told by what it is.
            file.unreadable = error == ENXIO && ::stat(name.constData(), &info) == 0 ? notARegularFile(info.st_mode)
                                                                                     : systemReason(error);
        }
        return file;
    }
    struct stat info;
    if (::fstat(descriptor.get(), &info) != 0) {
        file.state = UserFileState::Unreadable;
        file.unreadable = systemReason(errno);
        return file;
    }
    if (!S_ISREG(info.st_mode)) {
        file.state = UserFileState::Unreadable;
        file.unreadable = notARegularFile(info.st_mode);
        return file;
    }
    // Reading a regular file never waits anyway; the flag would only surprise a later user of the descriptor.
    const int flags = ::fcntl(descriptor.get(), F_GETFL);
    if (flags >= 0)
        ::fcntl(descriptor.get(), F_SETFL, flags & ~O_NONBLOCK);
    file.state = UserFileState::Opened;
    file.descriptor = std::move(descriptor);
    return file;
}

namespace {

// A file among the program's resources, which are compiled into it, is read as the toolkit reads it: it never waits.
bool isResource(const QString &path)
{
    return path.startsWith(u':');
}

UserFileState openResource(QFile &file, const QString &path, QString *unreadable)
{
    file.setFileName(path);
    if (file.open(QFile::ReadOnly))
        return UserFileState::Opened;
    if (unreadable)
        unreadable->clear();
    return UserFileState::Missing;
}

} // namespace

UserFileState openUserFile(QFile &file, const QString &path, QString *unreadable)
{
    if (isResource(path))
        return openResource(file, path, unreadable);
    UserFile opened = openUserFile(path);
    if (opened && !file.open(opened.descriptor.get(), QFile::ReadOnly, QFile::AutoCloseHandle)) {
        opened.state = UserFileState::Unreadable;
        opened.unreadable = file.errorString();
    } else if (opened) {
        opened.descriptor.release();
    }
    if (unreadable)
        *unreadable = opened.unreadable;
    return opened.state;
}

UserFileContents readUserFile(const QString &path)
{
    UserFileContents contents;
    if (QFile resource; isResource(path)) {
        contents.state = openResource(resource, path, nullptr);
        contents.bytes = contents.state == UserFileState::Opened ? resource.readAll() : QByteArray();
        return contents;
    }
    UserFile file = openUserFile(path);
    contents.state = file.state;
    contents.unreadable = file.unreadable;
    if (!file)
        return contents;
    contents.identity = identityOf(file.descriptor.get());
    QByteArray bytes;
    for (;;) {
        const qint64 had = bytes.size();
        bytes.resize(int(had + ReadChunk));
        const ssize_t got =
            retryOnInterrupt([&] { return ::read(file.descriptor.get(), bytes.data() + had, size_t(ReadChunk)); });
        if (got < 0) {
            contents.state = UserFileState::Unreadable;
            contents.unreadable = systemReason(errno);
            contents.identity = {};
            return contents;
        }
        bytes.resize(int(had + got));
        if (got == 0)
            break;
    }
    // What is kept holds no room for the chunk that found the end.
    bytes.squeeze();
    contents.bytes = bytes;
    return contents;
}

QString notALockFile(const QString &path)
{
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || S_ISREG(info.st_mode))
        return {};
    return QStringLiteral("its lock %1 is not a file").arg(path);
}

WriteTarget writeTargetOf(const QString &path)
{
    WriteTarget target;
    QString current = path;
    for (int followed = 0;; ++followed) {
        const QByteArray name = QFile::encodeName(current);
        struct stat info;
        if (::lstat(name.constData(), &info) != 0) {
            if (errno == ENOENT && target.throughLink)
                target.refusal = leadsNowhere(current);
            // Otherwise none is there yet, or the writer meets what stops it and says so itself.
            target.path = current;
            return target;
        }
        if (!S_ISLNK(info.st_mode)) {
            if (!S_ISREG(info.st_mode))
                target.refusal = target.throughLink
                                     ? QStringLiteral("it is a link to %1, which is not a file").arg(current)
                                     : notARegularFile(info.st_mode);
            target.path = current;
            return target;
        }
        if (followed == MostLinksFollowed) {
            target.path = path;
            target.refusal = systemReason(ELOOP);
            return target;
        }
        target.throughLink = true;
        if (isAStrangersLink(current, info)) {
            target.path = current;
            target.refusal = QStringLiteral("it is a link that another user left in %1, which every user may write")
                                 .arg(QFileInfo(current).path());
            return target;
        }
        current = linkDestination(current, linkContents(name));
    }
}

} // namespace os
