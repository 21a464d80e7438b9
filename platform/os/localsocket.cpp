#include "localsocket.h"

#include "os/accepterror_p.h"
#include "os/busypointer.h"
#include "os/paths.h"

#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <cstring>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace os {
namespace {

using ConnectError = LocalSocket::ConnectError;

std::optional<sockaddr_un> addressAt(const QString &path)
{
    const QByteArray bytes = QFile::encodeName(path);
    sockaddr_un address{};
    if (bytes.isEmpty() || size_t(bytes.size()) >= sizeof address.sun_path)
        return std::nullopt;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, bytes.constData(), size_t(bytes.size()));
    return address;
}

std::optional<sockaddr_un> addressOf(const QString &name)
{
    return name.isEmpty() ? std::nullopt : addressAt(socketPath(name));
}

bool isPeerSameUser(const Descriptor &fd)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(fd.get(), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::geteuid();
}

ConnectError connectTo(const Descriptor &fd, const std::optional<sockaddr_un> &address, int timeoutMs)
{
    if (!address)
        return ConnectError::NotFound;
    if (!fd)
        return ConnectError::Other;

    // A local connect waits only while the listener's queue is full. A time-out of zero would mean for ever.
    const int waitMs = qMax(timeoutMs, 1);
    const timeval timeout{waitMs / 1000, waitMs % 1000 * 1000};
    ::setsockopt(fd.get(), SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    const auto *target = reinterpret_cast<const sockaddr *>(&*address);
    if (retryOnInterrupt([&] { return ::connect(fd.get(), target, sizeof *address); }) == 0)
        return isPeerSameUser(fd) ? ConnectError::None : ConnectError::AccessDenied;

    switch (errno) {
    case ENOENT:
        return ConnectError::NotFound;
    case ECONNREFUSED:
        return ConnectError::Refused;
    case EACCES:
    case EPERM:
        return ConnectError::AccessDenied;
    case EAGAIN:
        return ConnectError::TimedOut;
    default:
        return ConnectError::Other;
    }
}

LocalSocket connectSocket(const std::optional<sockaddr_un> &address, int timeoutMs, ConnectError *error)
{
    Descriptor fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    const ConnectError result = connectTo(fd, address, timeoutMs);
    if (error)
        *error = result;
    return result == ConnectError::None ? LocalSocket(std::move(fd)) : LocalSocket();
}

// What a killed listener leaves: a file at which nobody accepts.
bool isAbandoned(const sockaddr_un &address)
{
    ConnectError error = ConnectError::None;
    connectSocket(address, 0, &error);
    return error == ConnectError::Refused;
}

// Held by a listener from its look at what lies at its path to its listen, so that of two that start together, the
// later finds the earlier's socket live, rather than taking it for a dead one's and putting its own in its place. A
// listener holds it for no longer than a probe: one that holds it much longer has been stopped, or is some other
// program, and after FolderLockWaitMs the listener goes on without the lock rather than wait for ever.
constexpr int FolderLockWaitMs = 1000;

Descriptor lockFolderOf(const QString &path)
{
    Descriptor folder(::open(QFile::encodeName(QFileInfo(path).path()), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(FolderLockWaitMs);
    BusyPointer busy(BusyPointer::Start::Later);
    while (folder && retryOnInterrupt([&] { return ::flock(folder.get(), LOCK_EX | LOCK_NB); }) != 0) {
        if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= giveUpAt) {
            folder.reset();
        } else {
            busy.show();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    return folder;
}

bool waitFor(const Descriptor &fd, short events, int timeoutMs)
{
    pollfd entry{fd.get(), events, 0};
    return retryOnInterrupt([&] { return ::poll(&entry, 1, timeoutMs); }) > 0;
}

} // namespace

LocalSocket::LocalSocket(Descriptor fd)
    : m_fd(std::move(fd))
{
}

LocalSocket LocalSocket::connect(const QString &name, int timeoutMs, ConnectError *error)
{
    return connectSocket(addressOf(name), timeoutMs, error);
}

LocalSocket LocalSocket::connectToPath(const QString &path, int timeoutMs, ConnectError *error)
{
    return connectSocket(addressAt(path), timeoutMs, error);
}

qint64 LocalSocket::read(char *data, qint64 maxSize)
{
    const ssize_t count = retryOnInterrupt([&] { return ::recv(m_fd.get(), data, size_t(maxSize), MSG_DONTWAIT); });
    if (count > 0)
        return count;
    return count < 0 && errno == EAGAIN ? 0 : -1;
}

qint64 LocalSocket::write(const char *data, qint64 size)
{
    const ssize_t count =
        retryOnInterrupt([&] { return ::send(m_fd.get(), data, size_t(size), MSG_DONTWAIT | MSG_NOSIGNAL); });
    return count < 0 && errno == EAGAIN ? 0 : count;
}

bool LocalSocket::waitUntilReadable(int timeoutMs)
{
    return waitFor(m_fd, POLLIN, timeoutMs);
}

bool LocalSocket::waitUntilWritable(int timeoutMs)
{
    return waitFor(m_fd, POLLOUT, timeoutMs);
}

LocalListener::LocalListener(const QString &name)
{
    if (!name.isEmpty())
        listenAt(socketPath(name));
}

std::unique_ptr<LocalListener> LocalListener::atPath(const QString &path)
{
    std::unique_ptr<LocalListener> listener(new LocalListener);
    listener->listenAt(path);
    return listener;
}

void LocalListener::listenAt(const QString &path)
{
    const auto address = addressAt(path);
    Descriptor fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!address || !fd)
        return;

    const Descriptor lock = lockFolderOf(path);
    const auto bind = [&] {
        return ::bind(fd.get(), reinterpret_cast<const sockaddr *>(&*address), sizeof *address) == 0;
    };
    if (!bind() && !(errno == EADDRINUSE && isAbandoned(*address) && ::unlink(address->sun_path) == 0 && bind())) {
        // A live listener there is another's to serve; anything else that stands in the socket's place is named.
        const int error = errno;
        struct stat standing;
        if (error != EADDRINUSE || ::lstat(address->sun_path, &standing) != 0 || !S_ISSOCK(standing.st_mode))
            qWarning("%s cannot be listened at: %s", address->sun_path,
                     qUtf8Printable(QString::fromLocal8Bit(std::strerror(error))));
        return;
    }
    m_path = address->sun_path;
    // Before it listens, so that nobody else ever reaches it.
    const bool isPrivate = ::chmod(address->sun_path, S_IRUSR | S_IWUSR) == 0;
    m_file = fileAt(address->sun_path);
    if (isPrivate && ::listen(fd.get(), SOMAXCONN) == 0)
        m_fd = std::move(fd);
}

std::optional<LocalListener::FileId> LocalListener::fileAt(const char *path)
{
    struct stat info;
    if (::lstat(path, &info) != 0)
        return std::nullopt;
    return FileId{quint64(info.st_dev), quint64(info.st_ino), qint64(info.st_ctim.tv_sec),
                  qint64(info.st_ctim.tv_nsec)};
}

LocalListener::~LocalListener()
{
    // Whoever listens there now, after the file was taken away, keeps it.
    if (!m_path.isEmpty() && m_file && fileAt(m_path.constData()) == m_file)
        ::unlink(m_path.constData());
}

QString LocalListener::path() const
{
    return isListening() ? QFile::decodeName(m_path) : QString();
}

LocalListener::AcceptError acceptErrorOf(int error)
{
    using AcceptError = LocalListener::AcceptError;
    switch (error) {
    case EAGAIN:
        return AcceptError::NoneWaiting;
    case EMFILE:
    case ENFILE:
    case ENOBUFS:
    case ENOMEM:
        return AcceptError::OutOfResources;
    default:
        return AcceptError::Other;
    }
}

LocalSocket LocalListener::accept(AcceptError *error)
{
    Descriptor fd(retryOnInterrupt([&] { return ::accept4(m_fd.get(), nullptr, nullptr, SOCK_CLOEXEC); }));
    const AcceptError result =
        fd ? (isPeerSameUser(fd) ? AcceptError::None : AcceptError::OtherUser) : acceptErrorOf(errno);
    if (error)
        *error = result;
    return result == AcceptError::None ? LocalSocket(std::move(fd)) : LocalSocket();
}

} // namespace os
