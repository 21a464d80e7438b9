#pragma once

#include "os/descriptor.h"
#include "os/localsocket.h"

#include <QtGlobal>

#include <memory>

namespace os {

namespace tcptable {
class SocketDiag;
}

// Accepts TCP connections at 127.0.0.1, on a port that the system picks, from sockets of this user alone, as
// LocalListener does on a local socket. Another user of the machine may flood the port: such a connection is reset as
// soon as it is taken, at a cost that does not grow with the number of sockets that the machine has, and the queue of
// waiting connections is as long as the system allows, so that one of the user's waits there rather than being dropped
// and tried again a second or more later.
class TcpListener
{
public:
    using AcceptError = LocalListener::AcceptError;

    TcpListener();
    ~TcpListener();
    Q_DISABLE_COPY_MOVE(TcpListener)

    bool isListening() const { return bool(m_fd); }
    // To watch for connections that wait; readable while one does.
    int descriptor() const { return m_fd.get(); }
    // 0 unless it listens.
    quint16 port() const { return m_port; }

    // The next connection of this user, close-on-exec and non-blocking; not open unless error says None.
    Descriptor accept(AcceptError *error = nullptr);

private:
    bool isOwnPeer(const Descriptor &connection) const;

    Descriptor m_fd;
    quint16 m_port = 0;
    std::unique_ptr<tcptable::SocketDiag> m_diag;
};

} // namespace os
