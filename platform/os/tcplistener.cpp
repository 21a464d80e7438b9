#include "tcplistener.h"

#include "os/accepterror_p.h"
#include "os/socketdiag_p.h"
#include "os/systeminfo.h"

#include <cstring>

#include <netinet/in.h>
#include <sys/socket.h>

namespace os {
namespace {

constexpr int MappedPrefix = 12;

tcptable::Endpoint endpointOf(const sockaddr_in &address)
{
    tcptable::Endpoint endpoint;
    endpoint.address[MappedPrefix - 2] = endpoint.address[MappedPrefix - 1] = 0xff;
    std::memcpy(endpoint.address.data() + MappedPrefix, &address.sin_addr, sizeof address.sin_addr);
    endpoint.port = ntohs(address.sin_port);
    return endpoint;
}

template <typename Name>
std::optional<tcptable::Endpoint> endOf(const Descriptor &socket, Name name)
{
    sockaddr_in address{};
    socklen_t size = sizeof address;
    if (name(socket.get(), reinterpret_cast<sockaddr *>(&address), &size) != 0 || address.sin_family != AF_INET)
        return std::nullopt;
    return endpointOf(address);
}

// A reset rather than an orderly close: nothing is left behind in TIME_WAIT for each connection turned away.
void resetConnection(Descriptor connection)
{
    const linger reset{1, 0};
    ::setsockopt(connection.get(), SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
}

} // namespace

TcpListener::TcpListener()
    : m_diag(std::make_unique<tcptable::SocketDiag>())
{
    Descriptor socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!socket)
        return;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // SOMAXCONN asks for as long a queue as the system's own bound allows.
    if (::bind(socket.get(), reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0
        || ::listen(socket.get(), SOMAXCONN) != 0)
        return;
    const std::optional<tcptable::Endpoint> own = endOf(socket, ::getsockname);
    if (!own)
        return;
    m_port = own->port;
    m_fd = std::move(socket);
}

TcpListener::~TcpListener() = default;

Descriptor TcpListener::accept(AcceptError *error)
{
    Descriptor connection(
        retryOnInterrupt([&] { return ::accept4(m_fd.get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK); }));
    AcceptError result = connection ? AcceptError::None : acceptErrorOf(errno);
    if (connection && !isOwnPeer(connection)) {
        resetConnection(std::move(connection));
        result = AcceptError::OtherUser;
    }
    if (error)
        *error = result;
    return connection;
}

bool TcpListener::isOwnPeer(const Descriptor &connection) const
{
    // The peer's socket has the connection's two ends the other way round.
    const std::optional<tcptable::Endpoint> peer = endOf(connection, ::getpeername);
    const std::optional<tcptable::Endpoint> own = endOf(connection, ::getsockname);
    if (!peer || !own)
        return false;
    const tcptable::DiagResult diag = m_diag->owner(*peer, *own);
    switch (diag.answer) {
    case tcptable::DiagAnswer::Found:
        return diag.uid == userId();
    case tcptable::DiagAnswer::NoSocket:
        return false;
    case tcptable::DiagAnswer::Unavailable:
        break;
    }
    const std::optional<quint32> owner = tcptable::connectionOwner(*peer, *own);
    return owner && *owner == userId();
}

} // namespace os
