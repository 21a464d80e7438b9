#pragma once

#include "os/descriptor.h"
#include "os/localsocket.h"

#include <QtGlobal>

#include <chrono>
#include <deque>
#include <memory>
#include <optional>

namespace os {

namespace tcptable {
class SocketDiag;
}

// Accepts TCP connections at 127.0.0.1, on a port that the system picks and no other user listens at in any family,
// from sockets of this user alone, as LocalListener does on a local socket. Another user of the machine may flood the
// port with connections, which the system queues with the user's own: whose each one is is asked of the kernel at a
// cost that does not grow with the number of sockets on the machine, and another user's is held unanswered for a while
// rather than turned away at once, so that a flood waits in the listener's hands instead of coming straight back to
// fill the queue. The queue is as long as the system allows.
class TcpListener
{
public:
    using AcceptError = LocalListener::AcceptError;

    // How long another user's connection is held before it is reset.
    static constexpr int HoldMs = 10'000;
    // Ports that the system offers and another user listens at too are passed over, up to this many; then it does not
    // listen.
    static constexpr int MostPortsTried = 64;

    explicit TcpListener(int holdMs = HoldMs);
    ~TcpListener();
    Q_DISABLE_COPY_MOVE(TcpListener)

    bool isListening() const { return bool(m_fd); }
    // To watch for connections that wait; readable while one does.
    int descriptor() const { return m_fd.get(); }
    // 0 unless it listens.
    quint16 port() const { return m_port; }

    // The next connection of this user, close-on-exec and non-blocking; not open unless error says None. Another
    // user's is held, and error says OtherUser.
    Descriptor accept(AcceptError *error = nullptr);
    // Resets the held connections whose time is up, as accept() does; to be called by untilNextRelease() while none
    // come.
    void releaseOverdue();
    // How long until the time of the first held connection is up, none if it is already; nothing while none is held.
    std::optional<std::chrono::milliseconds> untilNextRelease() const;

    // Of the descriptors that the process may have, the share that held connections may take.
    static constexpr int HeldShareOfDescriptors = 2;
    static constexpr std::size_t MostHeld = 8192;
    // How many held connections are reset when a connection cannot be taken for want of descriptors or memory.
    static constexpr std::size_t FreedWhenOutOfResources = 64;

private:
    struct Held;

    enum class Peer {
        Own,
        // Known to be a socket of another user.
        Other,
        // Gone already, or not to be told.
        Unknown,
    };
    Peer peerOf(const Descriptor &connection) const;
    void hold(Descriptor connection);

    Descriptor m_fd;
    const int m_holdMs;
    std::deque<Held> m_held;
    std::size_t m_mostHeld = 0;
    quint16 m_port = 0;
    std::unique_ptr<tcptable::SocketDiag> m_diag;
};

} // namespace os
