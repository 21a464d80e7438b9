#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <optional>

// The kernel's tables of TCP sockets (/proc/net/tcp and /proc/net/tcp6): who owns a socket, by its ends.
namespace os::tcptable {

// An address in the IPv6 form, an IPv4 address as ::ffff:a.b.c.d, in network order.
using Address = std::array<quint8, 16>;

struct Endpoint
{
    Address address{};
    quint16 port = 0;
};

// A numeric IPv4 or IPv6 address ("127.0.0.1", "::1"); nothing for a name or any other text.
std::optional<Address> parseAddress(const QString &text);
bool isLoopback(const Address &address);

// The user who owns the socket whose own end is `local` and whose other end is `remote`, in a table of the kernel's
// form. Nothing when no row has both ends.
std::optional<quint32> connectionOwnerIn(const QByteArray &table, const Endpoint &local, const Endpoint &remote);
// The same for the system's sockets: the kernel is asked for that one socket, or, where it cannot be asked, its
// tables are read.
std::optional<quint32> connectionOwner(const Endpoint &local, const Endpoint &remote);

// The users who own the sockets that listen at `local`: at its address, or at the port on every address of its family,
// which takes connections to it as well. The tables do not tell whether an IPv6 socket at every address is IPv6-only:
// such a socket counts for an IPv4 address too.
QList<quint32> listenerOwnersIn(const QByteArray &table, const Endpoint &local);
// The same for the system's sockets: the kernel is asked for its list of listeners at the port, which tells an
// IPv6-only socket, or, where it cannot be asked or the list did not come whole, its tables are read.
QList<quint32> listenerOwners(const Endpoint &local);

// The users who own the sockets that listen at the port, at any address of either family.
QList<quint32> listenerOwnersAt(quint16 port);

} // namespace os::tcptable
