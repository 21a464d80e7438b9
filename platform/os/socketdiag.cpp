#include "socketdiag_p.h"

#include "os/descriptor.h"

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <linux/sock_diag.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace os::tcptable {
namespace {

constexpr int MappedPrefix = 12;
constexpr int Ipv4Bytes = 4;
// The kernel answers at once; a limit keeps a misbehaving system from holding the caller.
constexpr int ReplyTimeoutUs = 200'000;
constexpr int ReplyBufferBytes = 8192;
// The kernel fills a part of a list up to the size of the reader's buffer, and no more than this.
constexpr int DumpBufferBytes = 64 * 1024;

bool isMapped(const Address &address)
{
    static constexpr quint8 prefix[MappedPrefix] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
    return std::memcmp(address.data(), prefix, MappedPrefix) == 0;
}

void copyAddress(const Address &address, bool ipv4, __be32 *into)
{
    if (ipv4)
        std::memcpy(into, address.data() + MappedPrefix, Ipv4Bytes);
    else
        std::memcpy(into, address.data(), address.size());
}

struct Request
{
    nlmsghdr header;
    inet_diag_req_v2 body;
};

Request requestFor(const Endpoint &local, const Endpoint &remote, quint32 sequence)
{
    const bool ipv4 = isMapped(local.address) && isMapped(remote.address);
    Request request{};
    request.header.nlmsg_len = sizeof request;
    request.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
    // A request for one socket, not a dump of them all.
    request.header.nlmsg_flags = NLM_F_REQUEST;
    request.header.nlmsg_seq = sequence;
    request.body.sdiag_family = ipv4 ? AF_INET : AF_INET6;
    request.body.sdiag_protocol = IPPROTO_TCP;
    request.body.idiag_states = ~0u;
    request.body.id.idiag_sport = htons(local.port);
    request.body.id.idiag_dport = htons(remote.port);
    copyAddress(local.address, ipv4, request.body.id.idiag_src);
    copyAddress(remote.address, ipv4, request.body.id.idiag_dst);
    request.body.id.idiag_cookie[0] = INET_DIAG_NOCOOKIE;
    request.body.id.idiag_cookie[1] = INET_DIAG_NOCOOKIE;
    return request;
}

// The kernel's lookup of one socket falls back to a listener at the local port; that, a socket in TIME_WAIT and a
// connection not yet accepted have no owner of their own (the kernel reports them as root's).
// An IPv6 socket that speaks IPv4 is listed with the mapped form of its IPv4 addresses.
Address addressIn(int family, const __be32 *words)
{
    Address address{};
    if (family == AF_INET) {
        address[MappedPrefix - 2] = address[MappedPrefix - 1] = 0xff;
        std::memcpy(address.data() + MappedPrefix, words, Ipv4Bytes);
    } else {
        std::memcpy(address.data(), words, address.size());
    }
    return address;
}

bool isOwnedConnection(const inet_diag_msg &message, const Request &asked)
{
    const inet_diag_sockid &id = asked.body.id;
    const int family = asked.body.sdiag_family;
    if (message.id.idiag_sport != id.idiag_sport || message.id.idiag_dport != id.idiag_dport
        || addressIn(message.idiag_family, message.id.idiag_src) != addressIn(family, id.idiag_src)
        || addressIn(message.idiag_family, message.id.idiag_dst) != addressIn(family, id.idiag_dst))
        return false;
    switch (message.idiag_state) {
    case TCP_LISTEN:
    case TCP_TIME_WAIT:
    case TCP_SYN_RECV:
    case TCP_CLOSE:
        return false;
    default:
        return true;
    }
}

DiagResult answerIn(char *buffer, unsigned left, const Request &asked)
{
    for (auto *header = reinterpret_cast<nlmsghdr *>(buffer); NLMSG_OK(header, left);
         header = NLMSG_NEXT(header, left)) {
        if (header->nlmsg_type == NLMSG_ERROR) {
            const auto *error = static_cast<const nlmsgerr *>(NLMSG_DATA(header));
            if (header->nlmsg_len < NLMSG_LENGTH(sizeof *error))
                return {};
            return error->error == -ENOENT ? DiagResult{DiagAnswer::NoSocket} : DiagResult{};
        }
        if (header->nlmsg_type != SOCK_DIAG_BY_FAMILY || header->nlmsg_len < NLMSG_LENGTH(sizeof(inet_diag_msg)))
            continue;
        const auto *message = static_cast<const inet_diag_msg *>(NLMSG_DATA(header));
        if (!isOwnedConnection(*message, asked))
            return {DiagAnswer::NoSocket};
        return {DiagAnswer::Found, message->idiag_uid};
    }
    return {};
}

// One datagram of the channel, and whether the kernel sent it, from port id 0: a privileged process may send to the
// channel as well.
struct Datagram
{
    ssize_t size = -1;
    bool fromKernel = false;
    bool truncated = false;
};

Datagram receive(int socket, char *buffer, size_t size)
{
    iovec part{buffer, size};
    sockaddr_nl sender{};
    msghdr message{};
    message.msg_name = &sender;
    message.msg_namelen = sizeof sender;
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    const ssize_t received = ::recvmsg(socket, &message, 0);
    return {received, message.msg_namelen >= sizeof sender && sender.nl_family == AF_NETLINK && sender.nl_pid == 0,
            (message.msg_flags & MSG_TRUNC) != 0};
}

DiagResult readReply(int socket, const Request &asked)
{
    alignas(nlmsghdr) char buffer[ReplyBufferBytes];
    // An answer to an earlier question, whose wait ended before it came, is not this one's, nor is what a privileged
    // process sends to the channel.
    for (;;) {
        const Datagram received = receive(socket, buffer, sizeof buffer);
        if (received.size < 0)
            return {};
        if (!received.fromKernel)
            continue;
        const auto *first = reinterpret_cast<const nlmsghdr *>(buffer);
        if (!NLMSG_OK(first, unsigned(received.size)) || first->nlmsg_seq == asked.header.nlmsg_seq)
            return answerIn(buffer, unsigned(received.size), asked);
    }
}

} // namespace

SocketDiag::SocketDiag()
    : SocketDiag(Descriptor(::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG)))
{
}

SocketDiag::SocketDiag(Descriptor channel)
    : m_socket(std::move(channel))
{
    const timeval timeout{0, ReplyTimeoutUs};
    if (m_socket)
        ::setsockopt(m_socket.get(), SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
}

DiagResult SocketDiag::owner(const Endpoint &local, const Endpoint &remote) const
{
    if (!m_socket)
        return {};
    sockaddr_nl kernel{};
    kernel.nl_family = AF_NETLINK;
    const Request request = requestFor(local, remote, ++m_sequence);
    if (::sendto(m_socket.get(), &request, sizeof request, 0, reinterpret_cast<const sockaddr *>(&kernel),
                 sizeof kernel)
        != ssize_t(sizeof request))
        return {};
    return readReply(m_socket.get(), request);
}

DiagResult diagConnectionOwner(const Endpoint &local, const Endpoint &remote)
{
    return SocketDiag().owner(local, remote);
}

namespace {

// What the kernel's attributes after \a socketInfo say of IPV6_V6ONLY, which it gives for every IPv6 listener (an
// IPv4 socket has none).
std::optional<bool> ipv6OnlyOf(const nlmsghdr *header, const inet_diag_msg *socketInfo)
{
    int left = int(header->nlmsg_len) - int(NLMSG_LENGTH(sizeof *socketInfo));
    for (auto *attribute = reinterpret_cast<const rtattr *>(socketInfo + 1); RTA_OK(attribute, left);
         attribute = RTA_NEXT(attribute, left)) {
        if (attribute->rta_type == INET_DIAG_SKV6ONLY && RTA_PAYLOAD(attribute) >= sizeof(quint8))
            return *static_cast<const quint8 *>(RTA_DATA(attribute)) != 0;
    }
    return std::nullopt;
}

// Adds the listeners of one family at the port to \a found, as the parts of the kernel's list come; false unless the
// list came whole and unchanged while it was made.
bool readListeners(int socket, const Request &asked, quint16 port, QList<Listener> &found)
{
    std::vector<char> buffer(DumpBufferBytes);
    for (;;) {
        const Datagram received = receive(socket, buffer.data(), buffer.size());
        if (received.size < 0 || received.truncated)
            return false;
        // What another sender sends could otherwise end the list early and leave another user's listener out.
        if (!received.fromKernel)
            continue;
        unsigned left = unsigned(received.size);
        for (auto *header = reinterpret_cast<nlmsghdr *>(buffer.data()); NLMSG_OK(header, left);
             header = NLMSG_NEXT(header, left)) {
            // Only the parts of this question's list count.
            if (header->nlmsg_seq != asked.header.nlmsg_seq)
                continue;
            if (header->nlmsg_flags & NLM_F_DUMP_INTR)
                return false;
            if (header->nlmsg_type == NLMSG_DONE) {
                const bool hasError = header->nlmsg_len >= NLMSG_LENGTH(sizeof(int));
                return !hasError || *static_cast<const int *>(NLMSG_DATA(header)) >= 0;
            }
            if (header->nlmsg_type == NLMSG_ERROR)
                return false;
            if (header->nlmsg_type != SOCK_DIAG_BY_FAMILY || header->nlmsg_len < NLMSG_LENGTH(sizeof(inet_diag_msg)))
                continue;
            const auto *socketInfo = static_cast<const inet_diag_msg *>(NLMSG_DATA(header));
            if (socketInfo->idiag_state != TCP_LISTEN || ntohs(socketInfo->id.idiag_sport) != port)
                continue;
            found.append({{addressIn(socketInfo->idiag_family, socketInfo->id.idiag_src), port},
                          socketInfo->idiag_uid,
                          ipv6OnlyOf(header, socketInfo)});
        }
    }
}

} // namespace

std::optional<QList<Listener>> diagListenersAt(quint16 port)
{
    const Descriptor socket(::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG));
    if (!socket)
        return std::nullopt;
    return diagListenersAt(socket.get(), port);
}

std::optional<QList<Listener>> diagListenersAt(int socket, quint16 port)
{
    const timeval timeout{0, ReplyTimeoutUs};
    ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    QList<Listener> found;
    quint32 sequence = 0;
    for (const int family : {AF_INET, AF_INET6}) {
        // A list of the listening sockets alone, for which the kernel walks only its table of listeners, where
        // /proc/net/tcp walks the table of every connection, whose size follows the machine's memory.
        Request request{};
        request.header.nlmsg_len = sizeof request;
        request.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
        request.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
        request.header.nlmsg_seq = ++sequence;
        request.body.sdiag_family = quint8(family);
        request.body.sdiag_protocol = IPPROTO_TCP;
        request.body.idiag_states = 1u << TCP_LISTEN;
        sockaddr_nl kernel{};
        kernel.nl_family = AF_NETLINK;
        if (::sendto(socket, &request, sizeof request, 0, reinterpret_cast<const sockaddr *>(&kernel), sizeof kernel)
                != ssize_t(sizeof request)
            || !readListeners(socket, request, port, found))
            return std::nullopt;
    }
    return found;
}

} // namespace os::tcptable
