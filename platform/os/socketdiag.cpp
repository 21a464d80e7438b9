#include "socketdiag_p.h"

#include "os/descriptor.h"

#include <cerrno>
#include <cstring>

#include <linux/inet_diag.h>
#include <linux/netlink.h>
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

DiagResult readReply(int socket, const Request &asked)
{
    alignas(nlmsghdr) char buffer[ReplyBufferBytes];
    // An answer to an earlier question, whose wait ended before it came, is not this one's.
    for (;;) {
        const ssize_t received = ::recv(socket, buffer, sizeof buffer, 0);
        if (received < 0)
            return {};
        const auto *first = reinterpret_cast<const nlmsghdr *>(buffer);
        if (!NLMSG_OK(first, unsigned(received)) || first->nlmsg_seq == asked.header.nlmsg_seq)
            return answerIn(buffer, unsigned(received), asked);
    }
}

} // namespace

SocketDiag::SocketDiag()
    : m_socket(::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG))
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

} // namespace os::tcptable
