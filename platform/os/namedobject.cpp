#include "namedobject.h"

#include "os/paths.h"

#include <QFile>
#include <QSet>

#include <cerrno>
#include <cstring>
#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace os {
namespace {

// The locks are those of the open file, not of the process, so two holders in one process count as two.
constexpr off_t GateByte = 0;
constexpr off_t OwnerByte = 1;
// After a gap, because the kernel reports adjacent locks of one holder as a single lock.
constexpr off_t FirstHolderByte = 3;
constexpr off_t MaxHolders = 1 << 16;
constexpr mode_t OwnerOnly = S_IRUSR | S_IWUSR;

struct flock range(short type, off_t start, off_t length)
{
    struct flock lock = {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = start;
    lock.l_len = length;
    return lock;
}

bool lockByte(int file, off_t byte, bool block)
{
    struct flock lock = range(F_WRLCK, byte, 1);
    return retryOnInterrupt([&] { return ::fcntl(file, block ? F_OFD_SETLKW : F_OFD_SETLK, &lock); }) == 0;
}

// Closing is not enough: a mapping, or a child that is being started, keeps the open file and its locks alive.
void unlockBytes(int file, off_t start, off_t length)
{
    struct flock lock = range(F_UNLCK, start, length);
    ::fcntl(file, F_OFD_SETLK, &lock);
}

int countOthers(int file, off_t begin = FirstHolderByte, off_t end = FirstHolderByte + MaxHolders)
{
    struct flock lock = range(F_WRLCK, begin, end - begin);
    if (begin >= end || ::fcntl(file, F_OFD_GETLK, &lock) != 0 || lock.l_type == F_UNLCK)
        return 0;
    return 1 + countOthers(file, begin, lock.l_start) + countOthers(file, lock.l_start + 1, end);
}

bool takeHolderByte(int file)
{
    for (off_t byte = FirstHolderByte; byte < FirstHolderByte + MaxHolders; ++byte) {
        if (lockByte(file, byte, false))
            return true;
    }
    return false;
}

// What stands in the place of a named object's file that cannot be it, in words; empty for a file of its kind.
QString notItsKind(mode_t mode, bool isPipe)
{
    if (S_ISLNK(mode))
        return QStringLiteral("a link is in its place");
    if (S_ISDIR(mode))
        return QStringLiteral("a folder is in its place");
    if (S_ISFIFO(mode) != isPipe || (!S_ISFIFO(mode) && !S_ISREG(mode)))
        return S_ISFIFO(mode) ? QStringLiteral("a pipe is in its place")
                              : QStringLiteral("a file of another kind is in its place");
    return {};
}

// Says once for each file and reason why it cannot hold a named object: it is left as it stands, and the object is
// kept under the next name of its own.
void warnUnusable(const QByteArray &path, const QString &why)
{
    static std::mutex guard;
    static QSet<QString> said;
    const QString line = QFile::decodeName(path) + QStringLiteral(" cannot be used as a named object: ") + why
                         + QStringLiteral("; it is left as it is, and the object is kept under another name");
    const std::lock_guard<std::mutex> lock(guard);
    if (!said.contains(line)) {
        said.insert(line);
        qWarning("%s", qUtf8Printable(line));
    }
}

// What looking for a named object's file under one name came to.
struct Entered
{
    Descriptor file;
    // Something that cannot be the object's file stands under that name: the object is kept under the next one.
    bool occupied = false;
};

// How many names an object may be kept under, each tried in turn while something else stands under those before.
constexpr int MaxNames = 8;

// The name of an object's file in its turn: the first is the plain one.
QByteArray nameInTurn(const QString &name, const QLatin1String &suffix, int turn)
{
    const QString path = turn == 0 ? runtimeFilePath(name, suffix)
                                   : runtimeFilePath(name, QStringLiteral("-%1%2").arg(turn).arg(suffix));
    return QFile::encodeName(path);
}

// Opens the file and locks its gate, which makes coming and going atomic.
Entered enter(const QByteArray &path, bool isPipe, bool create)
{
    for (;;) {
        if (create && ::mknod(path, (isPipe ? S_IFIFO : S_IFREG) | OwnerOnly, 0) != 0 && errno != EEXIST)
            return {};
        Descriptor file(::open(path, O_RDWR | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW));
        if (!file && create && errno == ENOENT)
            continue;
        struct stat info;
        if (!file) {
            const int error = errno;
            if (error == ENOENT)
                return {};
            struct stat standing;
            const QString why = ::lstat(path, &standing) == 0 ? notItsKind(standing.st_mode, isPipe) : QString();
            warnUnusable(path, why.isEmpty() ? QString::fromLocal8Bit(std::strerror(error)) : why);
            return {Descriptor(), true};
        }
        if (::fstat(file.get(), &info) != 0)
            return {};
        if (const QString why = notItsKind(info.st_mode, isPipe); !why.isEmpty()) {
            warnUnusable(path, why);
            return {Descriptor(), true};
        }
        if (!lockByte(file.get(), GateByte, true) || ::fstat(file.get(), &info) != 0)
            return {};
        if (info.st_nlink > 0)
            return {std::move(file), false};
        // The last holder removed the file while we waited at the gate.
        unlockBytes(file.get(), GateByte, 1);
    }
}

} // namespace

NamedObject::~NamedObject()
{
    close();
}

int NamedObject::holderCount() const
{
    return isValid() ? 1 + countOthers(file()) : 0;
}

bool NamedObject::open(Kind kind, const QString &name, OpenMode mode, const std::function<bool(int)> &initialize)
{
    const QLatin1String suffix(kind == Kind::Mutex ? ".mutex" : kind == Kind::Event ? ".event" : ".memory");
    const bool create = mode == OpenMode::CreateOrOpen;
    // Every holder tries the names in the same order, so that all of them meet under the first that can be the
    // object's: a thing that another hand put in the place of its file neither hides the object nor is used for it.
    for (int turn = 0; turn < MaxNames && !m_file; ++turn) {
        m_path = nameInTurn(name, suffix, turn);
        Entered entered = enter(m_path, kind == Kind::Event, create);
        m_file = std::move(entered.file);
        if (!entered.occupied)
            break;
    }
    if (!m_file)
        return false;

    m_alreadyExisted = countOthers(file()) > 0;
    const bool usable = m_alreadyExisted || (create && (!initialize || initialize(file())));
    if (!usable || !takeHolderByte(file())) {
        close();
        return false;
    }
    unlockBytes(file(), GateByte, 1);
    return true;
}

void NamedObject::close()
{
    if (!m_file)
        return;
    struct stat info;
    if (lockByte(file(), GateByte, true) && countOthers(file()) == 0 && ::fstat(file(), &info) == 0
        && info.st_nlink > 0)
        ::unlink(m_path);
    unlockBytes(file(), GateByte, FirstHolderByte + MaxHolders);
    m_file.reset();
}

bool NamedObject::takeOwnership(bool block)
{
    return isValid() && lockByte(file(), OwnerByte, block);
}

void NamedObject::dropOwnership()
{
    unlockBytes(file(), OwnerByte, 1);
}

} // namespace os
