#pragma once

#include <QHostAddress>

#include <optional>

// The owners of TCP connections, as the kernel's tables tell them, for the toolkit's addresses.
namespace tcpowners {

struct Endpoint
{
    QHostAddress address;
    quint16 port = 0;
};

// The user who owns the socket whose own end is `local` and whose other end is `remote`, in a table of that form.
// An IPv4 address matches its IPv6-mapped form. Nothing when no row has both ends.
std::optional<quint32> ownerIn(const QByteArray &table, const Endpoint &local, const Endpoint &remote);
// The same in the system's tables.
std::optional<quint32> owner(const Endpoint &local, const Endpoint &remote);

} // namespace tcpowners
