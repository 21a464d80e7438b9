#include "lockfile.h"

#include "os/busypointer.h"
#include "os/paths.h"
#include "os/process.h"
#include "os/systeminfo.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSysInfo>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace os {
namespace {

constexpr mode_t OwnerOnly = S_IRUSR | S_IWUSR;
constexpr int FirstPauseMs = 10;
constexpr int LongestPauseMs = 100;
// Each time, another process made or removed a lock between two steps of this one.
constexpr int MostRounds = 16;
// More than three short lines: a file of something else.
constexpr qint64 MostDescriptionBytes = 4096;
// Where the kernel keeps no locks: how long a lock file that names no holder yet is taken for one being made, and one
// of another machine's holder, which cannot be asked, for a live one. The toolkit's lock files wait as long for theirs.
constexpr qint64 UnnamedGraceMs = 1000;
constexpr qint64 OtherMachineGraceMs = 30000;
// The clocks of a file's time and a process's start disagree by up to a tick.
constexpr qint64 StartSlackMs = 1000;

enum class KernelLock {
    Taken,
    Busy,
    // The file system keeps no locks, as a network folder without its lock service: the file says who holds it.
    Refused,
};

KernelLock lockAtOnce(int file)
{
    if (retryOnInterrupt([file] { return ::flock(file, LOCK_EX | LOCK_NB); }) == 0)
        return KernelLock::Taken;
    return errno == EWOULDBLOCK ? KernelLock::Busy : KernelLock::Refused;
}

qint64 ageMs(const struct stat &info)
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return (now.tv_sec - info.st_mtim.tv_sec) * 1000 + (now.tv_nsec - info.st_mtim.tv_nsec) / 1'000'000;
}

bool isThisMachine(const QString &host)
{
    return host == QSysInfo::machineHostName();
}

QByteArray description()
{
    return QByteArray::number(QCoreApplication::applicationPid()) + '\n'
           + QFile::encodeName(QFileInfo(executablePath()).fileName()) + '\n' + QSysInfo::machineHostName().toUtf8()
           + '\n';
}

bool writeWhole(int file, const QByteArray &bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t written =
            retryOnInterrupt([&] { return ::write(file, bytes.constData() + done, size_t(bytes.size() - done)); });
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

/// A lock file as it stands: a new holder makes a new one, whose inode or change time differs.
struct Stamp
{
    dev_t device = 0;
    ino_t inode = 0;
    timespec changed{};

    bool operator==(const Stamp &other) const
    {
        return device == other.device && inode == other.inode && changed.tv_sec == other.changed.tv_sec
               && changed.tv_nsec == other.changed.tv_nsec;
    }
};

bool stampOf(const QByteArray &name, Stamp *stamp)
{
    struct stat info;
    if (::lstat(name.constData(), &info) != 0)
        return false;
    *stamp = {info.st_dev, info.st_ino, info.st_ctim};
    return true;
}

/// The locks that a try in this process has waited for in vain, by their paths.
struct WaitedInVain
{
    std::mutex mutex;
    QHash<QByteArray, Stamp> locks;
};

WaitedInVain &waitedInVain()
{
    static WaitedInVain waited;
    return waited;
}

bool wasWaitedForInVain(const QByteArray &name)
{
    Stamp now;
    if (!stampOf(name, &now))
        return false;
    WaitedInVain &waited = waitedInVain();
    const std::lock_guard guard(waited.mutex);
    const auto found = waited.locks.constFind(name);
    return found != waited.locks.cend() && *found == now;
}

void rememberWaitedForInVain(const QByteArray &name)
{
    Stamp now;
    WaitedInVain &waited = waitedInVain();
    const bool present = stampOf(name, &now);
    const std::lock_guard guard(waited.mutex);
    if (present)
        waited.locks.insert(name, now);
    else
        waited.locks.remove(name);
}

} // namespace

LockFile::LockFile(const QString &path)
    : m_path(path)
    , m_name(QFile::encodeName(path))
{
}

LockFile::~LockFile()
{
    unlock();
}

bool LockFile::tryLock(int timeoutMs, Patience patience)
{
    if (m_file)
        return true;
    if (patience == Patience::OncePerHolder && timeoutMs > 0 && wasWaitedForInVain(m_name))
        timeoutMs = 0;
    const QDeadlineTimer deadline(std::max(timeoutMs, 0));
    int pauseMs = FirstPauseMs;
    BusyPointer busy(BusyPointer::Start::Later);
    for (;;) {
        m_reason.clear();
        m_error = attempt();
        if (m_error != Error::Held)
            return m_error == Error::None;
        const qint64 left = deadline.remainingTime();
        if (left <= 0)
            break;
        busy.show();
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min<qint64>(pauseMs, left)));
        pauseMs = std::min(pauseMs * 2, LongestPauseMs);
    }
    if (patience == Patience::OncePerHolder)
        rememberWaitedForInVain(m_name);
    return false;
}

LockFile::Error LockFile::attempt()
{
    for (int round = 0; round < MostRounds; ++round) {
        Descriptor made(retryOnInterrupt(
            [this] { return ::open(m_name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, OwnerOnly); }));
        if (made) {
            // Until it is locked, one that finds it takes it for a lock whose holder has gone, and removes it: it is
            // made again then.
            // Where the kernel keeps no locks, the file made is the turn, as the toolkit's is.
            if (lockAtOnce(made.get()) == KernelLock::Busy || !isNamedBy(made.get(), m_name))
                continue;
            // What names the holder is only for people and for who is told of a wait; the lock is what counts.
            if (!writeWhole(made.get(), description())) {
                const int error = errno;
                ::unlink(m_name.constData());
                return fail(Error::Failed, error);
            }
            m_file = std::move(made);
            return Error::None;
        }
        const int error = errno;
        if (error != EEXIST)
            return fail(error == EACCES || error == EPERM || error == EROFS ? Error::NoRight : Error::Failed, error);

        // A live holder keeps its lock locked. Without waiting at the opening: a pipe in its place would hold this up.
        Descriptor found(retryOnInterrupt(
            [this] { return ::open(m_name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK); }));
        if (!found) {
            if (errno == ENOENT)
                continue;
            if (errno == ELOOP) {
                m_reason = QStringLiteral("a link is in its place");
                return Error::Failed;
            }
            return fail(errno == EACCES ? Error::NoRight : Error::Failed, errno);
        }
        struct stat info;
        if (::fstat(found.get(), &info) != 0)
            return fail(Error::Failed, errno);
        if (!S_ISREG(info.st_mode)) {
            m_reason = QStringLiteral("it is not a file");
            return Error::Failed;
        }
        switch (lockAtOnce(found.get())) {
        case KernelLock::Busy:
            return Error::Held;
        case KernelLock::Taken:
            // A folder shared by several machines may keep its locks on each machine apart: another machine's holder
            // may be alive although its lock is not kept here.
            if (const Holder named = holder();
                named.named && !isThisMachine(named.host) && ageMs(info) < OtherMachineGraceMs)
                return Error::Held;
            break;
        case KernelLock::Refused:
            if (!hasEnded(holder(), info))
                return Error::Held;
            break;
        }
        // Its holder has gone. Removed only while it is locked and still in its place, so that of several processes
        // that find it so, one removes it, and no one removes the lock that another has made since.
        if (isNamedBy(found.get(), m_name))
            ::unlink(m_name.constData());
    }
    return Error::Held;
}

bool LockFile::hasEnded(const Holder &named, const struct stat &info)
{
    if (!named.named)
        return ageMs(info) > UnnamedGraceMs;
    if (!isThisMachine(named.host))
        return ageMs(info) > OtherMachineGraceMs;
    if (!isProcessAlive(named.pid))
        return true;
    // A process that started after the lock was made has been given the number of its holder, which has ended.
    const qint64 started = processStartTick(named.pid);
    return started >= 0 && started > tickCount() - ageMs(info) + StartSlackMs;
}

LockFile::Error LockFile::fail(Error error, int systemError)
{
    m_reason = QString::fromLocal8Bit(std::strerror(systemError));
    return error;
}

void LockFile::unlock()
{
    if (!m_file)
        return;
    // Its own only: a file that has been put in its place meanwhile, as by a hand, belongs to someone else.
    if (isNamedBy(m_file.get(), m_name))
        ::unlink(m_name.constData());
    // A child that is being started shares the open file, and with it the lock, until it runs its program.
    ::flock(m_file.get(), LOCK_UN);
    m_file.reset();
}

LockFile::Holder LockFile::holder() const
{
    Holder holder;
    const Descriptor file(retryOnInterrupt(
        [this] { return ::open(m_name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK); }));
    struct stat info;
    if (!file || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return holder;
    QByteArray bytes(int(std::min<qint64>(info.st_size, MostDescriptionBytes)), '\0');
    const ssize_t read = retryOnInterrupt([&] { return ::read(file.get(), bytes.data(), size_t(bytes.size())); });
    bytes.truncate(int(std::max<ssize_t>(read, 0)));
    const QList<QByteArray> lines = bytes.split('\n');
    bool number = false;
    holder.pid = lines.value(0).toLongLong(&number);
    holder.named = number && holder.pid > 0 && lines.size() >= 3;
    if (!holder.named)
        return {};
    holder.program = QFile::decodeName(lines.at(1));
    holder.host = QString::fromUtf8(lines.at(2));
    return holder;
}

} // namespace os
