#pragma once

#include "os/descriptor.h"
#include "os/tcptable.h"

#include <optional>

namespace os::tcptable {

// What the kernel's socket diagnostics tell of one TCP socket, asked by its two ends.
enum class DiagAnswer {
    Found,
    // The kernel has no such socket, or none that a user owns (one that is closing or not yet accepted).
    NoSocket,
    // The diagnostics cannot be asked here (a system without them, or a sandbox that denies them).
    Unavailable,
};

struct DiagResult
{
    DiagAnswer answer = DiagAnswer::Unavailable;
    quint32 uid = 0;
};

// Asks the kernel for the one socket whose own end is `local` and whose other end is `remote`: a cost that does not
// grow with the number of sockets on the machine, where reading the tables does. One object keeps its channel to the
// kernel open for as many questions as it is asked.
class SocketDiag
{
public:
    SocketDiag();
    // On a channel to the kernel's socket diagnostics that the caller has opened.
    explicit SocketDiag(Descriptor channel);
    DiagResult owner(const Endpoint &local, const Endpoint &remote) const;

private:
    Descriptor m_socket;
    // Numbers the questions, so that each answer is matched to its own.
    mutable quint32 m_sequence = 0;
};

// The same with a channel of its own.
DiagResult diagConnectionOwner(const Endpoint &local, const Endpoint &remote);

// A socket that listens, with its owner.
struct Listener
{
    Endpoint local;
    quint32 uid = 0;
    // Whether an IPv6 socket takes IPv6 connections alone (IPV6_V6ONLY); nothing where that is not known, as the
    // kernel's tables do not show it.
    std::optional<bool> ipv6Only;
};

// The TCP sockets of both families that listen at the port, at any address, as the kernel's socket diagnostics list
// them; nothing when they cannot be asked or their list did not come whole, which would leave another user's out.
std::optional<QList<Listener>> diagListenersAt(quint16 port);
// The same, asked on a channel to the kernel's socket diagnostics that the caller has opened.
std::optional<QList<Listener>> diagListenersAt(int socket, quint16 port);

} // namespace os::tcptable
