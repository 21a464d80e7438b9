/*
 * Carries messages and descriptors between a client and the server over a Unix socket that keeps
 * message boundaries, so that one sendMessage() is matched by one receiveMessage(). A server
 * listens through createPipeInstance() and a client connects through openPipe(); both hand their
 * path to attach(). A connection counts only if the process at its other end has the same
 * effective user.
 */
#include "pipe.h"

#include "clientlog.h"

#include <cstring>

#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <unistd.h>

namespace zcrashdumper {
namespace {

constexpr size_t MaxDescriptors = 3;

// CMSG_FIRSTHDR reads these bytes as a cmsghdr, so they need its alignment.
struct alignas(cmsghdr) ControlBuffer
{
    char bytes[CMSG_SPACE(MaxDescriptors * sizeof(int))];
};

// Calls bind() or connect() with the address.
bool attach(decltype(&::connect) call, const os::Descriptor &socket, const char *path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A path that starts with a null byte would not name a file. Linux has 108 bytes here, so 107
    // characters still fit beside the terminator.
    if (!*path || std::strlen(path) >= sizeof address.sun_path) {
        errno = ENAMETOOLONG;
        return false;
    }
    std::strcpy(address.sun_path, path);
    const auto *generic = reinterpret_cast<const sockaddr *>(&address);
    return socket && os::retryOnInterrupt([&] { return call(socket.get(), generic, sizeof address); }) == 0;
}

os::Descriptor makeSocket(bool blocking)
{
    return os::Descriptor(::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | (blocking ? 0 : SOCK_NONBLOCK), 0));
}

} // namespace

// A trial connection decides what happens to an existing file. If it is refused, nobody listens
// there and the file is removed; if it succeeds, the file stays, bind() fails and the result is
// empty.
os::Descriptor createPipeInstance(const char *pipeName)
{
    // A server leaves its socket file behind, however it ends.
    if (!openPipe(pipeName, false) && errno == ECONNREFUSED)
        ::unlink(pipeName);
    os::Descriptor socket = makeSocket(false);
    if (!attach(::bind, socket, pipeName) || ::listen(socket.get(), SOMAXCONN) != 0)
        return {};
    return socket;
}

os::Descriptor openPipe(const char *pipeName, bool waitWhileBusy)
{
    // Without waiting, a connect to a listener whose queue is full fails at once with EAGAIN.
    os::Descriptor socket = makeSocket(waitWhileBusy);
    if (!attach(::connect, socket, pipeName))
        return {};
    if (!peerProcessId(socket.get())) {
        errno = EACCES;
        return {};
    }
    return socket;
}

int peerProcessId(int connection)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::geteuid() ? peer.pid
                                                                                                           : 0;
}

bool sendMessage(int connection, const void *data, size_t size, const std::vector<int> &descriptors)
{
    Q_ASSERT(descriptors.size() <= MaxDescriptors);
    iovec part{const_cast<void *>(data), size};
    ControlBuffer control{};
    msghdr header{};
    header.msg_iov = &part;
    header.msg_iovlen = 1;
    if (const size_t length = descriptors.size() * sizeof(int)) {
        header.msg_control = control.bytes;
        header.msg_controllen = CMSG_SPACE(length);
        cmsghdr *rights = CMSG_FIRSTHDR(&header);
        rights->cmsg_level = SOL_SOCKET;
        rights->cmsg_type = SCM_RIGHTS;
        // The length leaves out the final padding that msg_controllen counts: for three
        // descriptors on a 64-bit system, 28 against 32.
        rights->cmsg_len = CMSG_LEN(length);
        std::memcpy(CMSG_DATA(rights), descriptors.data(), length);
    }
    // With MSG_NOSIGNAL a peer that has gone gives EPIPE instead of a signal that would by default
    // end the process.
    return os::retryOnInterrupt([&] { return ::sendmsg(connection, &header, MSG_NOSIGNAL); }) == ssize_t(size);
}

bool receiveMessage(int connection, Message &message)
{
    message.bytes.resize(MaxMessageSize);
    iovec part{message.bytes.data(), MaxMessageSize};
    ControlBuffer control{};
    msghdr header{};
    header.msg_iov = &part;
    header.msg_iovlen = 1;
    header.msg_control = control.bytes;
    header.msg_controllen = sizeof control.bytes;
    const ssize_t count = os::retryOnInterrupt([&] { return ::recvmsg(connection, &header, MSG_CMSG_CLOEXEC); });
    message.bytes.resize(int(qMax<ssize_t>(count, 0)));
    if (count < 0)
        return false;

    // The descriptors get their owner before the message is judged, so that those of a truncated
    // message are not left open.
    if (const cmsghdr *rights = CMSG_FIRSTHDR(&header); rights && rights->cmsg_type == SCM_RIGHTS) {
        const int *received = reinterpret_cast<const int *>(CMSG_DATA(rights));
        for (size_t index = 0; index < (rights->cmsg_len - CMSG_LEN(0)) / sizeof(int); ++index)
            message.descriptors.emplace_back(received[index]);
    }
    if (count == 0 || (header.msg_flags & MSG_TRUNC)) {
        errno = count == 0 ? EPIPE : EMSGSIZE;
        return false;
    }
    return true;
}

bool createEventPair(EventPair &events)
{
    const auto makeEvent = [] { return os::Descriptor(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)); };
    EventPair made{makeEvent(), makeEvent()};
    if (!made.request || !made.completed)
        return false;
    // Assigned only when both events exist, so a failure leaves the caller's pair as it was.
    events = std::move(made);
    return true;
}

os::Descriptor openProcessHandle(int pid)
{
    return os::Descriptor(int(::syscall(SYS_pidfd_open, pid, 0)));
}

bool isHeaderValid(const MessageHeader &header)
{
    // Sizes from 12 to 2048 pass. A message without bytes reads as zeros through Message::as(), so
    // its size of 0 is caught as too small.
    if (header.size > MaxMessageSize)
        SERVER_LOG(Error, "message size too large. size=%u", header.size);
    else if (header.size < sizeof header)
        SERVER_LOG(Error, "message size too small. size=%u", header.size);
    else if (header.version != MessageVersion)
        SERVER_LOG(Error, "message version mismatch. expected=%d, got=%d", MessageVersion, header.version);
    else
        return true;
    return false;
}

} // namespace zcrashdumper
