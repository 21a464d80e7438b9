#include "tcplistener.h"

#include "os/accepterror_p.h"
#include "os/socketdiag_p.h"
#include "os/systeminfo.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include <netinet/in.h>
#include <sys/resource.h>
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

// Holding connections takes descriptors: the process may have as many as the system lets it. Gives how many that is.
std::size_t raiseDescriptorLimit()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return 0;
    if (limit.rlim_cur < limit.rlim_max) {
        rlimit raised = limit;
        raised.rlim_cur = limit.rlim_max;
        if (::setrlimit(RLIMIT_NOFILE, &raised) == 0)
            limit = raised;
    }
    return std::size_t(limit.rlim_cur);
}

Descriptor boundToLoopback()
{
    Descriptor socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!socket)
        return {};
    // The connections that it takes inherit this, so that what they leave in TIME_WAIT does not keep another socket,
    // such as a later service's, from this port once it is free. No two sockets listen at one port all the same.
    const int reuse = 1;
    ::setsockopt(socket.get(), SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(socket.get(), reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0)
        return {};
    return socket;
}

// Whether another user listens at the port, at any address of either family: the system lets an IPv6-only socket or
// one at another address share a port with this listener, and who listens there may not be told apart from it by
// whoever asks after the port's owner.
bool isListenedAtByOthers(quint16 port)
{
    const QList<quint32> owners = tcptable::listenerOwnersAt(port);
    return std::any_of(owners.begin(), owners.end(), [](quint32 uid) { return uid != userId(); });
}

} // namespace

struct TcpListener::Held
{
    Descriptor connection;
    std::chrono::steady_clock::time_point until;
};

TcpListener::TcpListener(int holdMs)
    : m_holdMs(holdMs)
    , m_mostHeld(std::min(MostHeld, raiseDescriptorLimit() / HeldShareOfDescriptors))
    , m_diag(std::make_unique<tcptable::SocketDiag>())
{
    // Each port passed over stays bound until one is found, so that the system offers it no second time.
    std::vector<Descriptor> passedOver;
    for (int tried = 0; tried < MostPortsTried; ++tried) {
        Descriptor socket = boundToLoopback();
        const std::optional<tcptable::Endpoint> own = socket ? endOf(socket, ::getsockname) : std::nullopt;
        if (!own)
            return;
        if (isListenedAtByOthers(own->port)) {
            passedOver.push_back(std::move(socket));
            continue;
        }
        // SOMAXCONN asks for as long a queue as the system's own bound allows.
        if (::listen(socket.get(), SOMAXCONN) != 0)
            return;
        m_port = own->port;
        m_fd = std::move(socket);
        return;
    }
}

TcpListener::~TcpListener() = default;

Descriptor TcpListener::accept(AcceptError *error)
{
    releaseOverdue();
    const auto acceptOne = [this] {
        return Descriptor(
            retryOnInterrupt([&] { return ::accept4(m_fd.get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK); }));
    };
    Descriptor connection = acceptOne();
    AcceptError result = connection ? AcceptError::None : acceptErrorOf(errno);
    // Another user's connections give way when the descriptors run out, and no more are held than fitted.
    if (result == AcceptError::OutOfResources && !m_held.empty()) {
        const std::size_t freed = std::min(m_held.size(), FreedWhenOutOfResources);
        for (std::size_t i = 0; i < freed; ++i) {
            resetConnection(std::move(m_held.front().connection));
            m_held.pop_front();
        }
        m_mostHeld = m_held.size();
        connection = acceptOne();
        result = connection ? AcceptError::None : acceptErrorOf(errno);
    }
    // Only a connection known to be another user's is held; one whose peer cannot be told, as one that has gone
    // already, is reset at once, so that nothing of the user's own can wait out the hold.
    switch (connection ? peerOf(connection) : Peer::Own) {
    case Peer::Own:
        break;
    case Peer::Other:
        hold(std::move(connection));
        result = AcceptError::OtherUser;
        break;
    case Peer::Unknown:
        resetConnection(std::move(connection));
        result = AcceptError::OtherUser;
        break;
    }
    if (error)
        *error = result;
    return connection;
}

void TcpListener::hold(Descriptor connection)
{
    if (m_mostHeld == 0) {
        resetConnection(std::move(connection));
        return;
    }
    if (m_held.size() >= m_mostHeld) {
        resetConnection(std::move(m_held.front().connection));
        m_held.pop_front();
    }
    m_held.push_back({std::move(connection), std::chrono::steady_clock::now() + std::chrono::milliseconds(m_holdMs)});
}

void TcpListener::releaseOverdue()
{
    const auto now = std::chrono::steady_clock::now();
    while (!m_held.empty() && m_held.front().until <= now) {
        resetConnection(std::move(m_held.front().connection));
        m_held.pop_front();
    }
}

std::optional<std::chrono::milliseconds> TcpListener::untilNextRelease() const
{
    if (m_held.empty())
        return std::nullopt;
    const auto left = m_held.front().until - std::chrono::steady_clock::now();
    // Rounded up, so that a timer set to it fires once the time is up, not just before.
    return std::max(std::chrono::ceil<std::chrono::milliseconds>(left), std::chrono::milliseconds(0));
}

TcpListener::Peer TcpListener::peerOf(const Descriptor &connection) const
{
    // The peer's socket has the connection's two ends the other way round.
    const std::optional<tcptable::Endpoint> peer = endOf(connection, ::getpeername);
    const std::optional<tcptable::Endpoint> own = endOf(connection, ::getsockname);
    if (!peer || !own)
        return Peer::Unknown;
    const auto ownerIs = [](quint32 uid) { return uid == userId() ? Peer::Own : Peer::Other; };
    const tcptable::DiagResult diag = m_diag->owner(*peer, *own);
    switch (diag.answer) {
    case tcptable::DiagAnswer::Found:
        return ownerIs(diag.uid);
    case tcptable::DiagAnswer::NoSocket:
        return Peer::Unknown;
    case tcptable::DiagAnswer::Unavailable:
        break;
    }
    const std::optional<quint32> owner = tcptable::connectionOwner(*peer, *own);
    return owner ? ownerIs(*owner) : Peer::Unknown;
}

} // namespace os
