#include "tcpowners.h"

#include "os/tcptable.h"

#include <algorithm>

namespace {

os::tcptable::Endpoint endpointOf(const tcpowners::Endpoint &endpoint)
{
    // The toolkit gives an IPv4 address in the IPv6 form as ::ffff:a.b.c.d, as the kernel's tables are read.
    const Q_IPV6ADDR bytes = endpoint.address.toIPv6Address();
    os::tcptable::Endpoint converted;
    std::copy(std::begin(bytes.c), std::end(bytes.c), converted.address.begin());
    converted.port = endpoint.port;
    return converted;
}

} // namespace

namespace tcpowners {

std::optional<quint32> ownerIn(const QByteArray &table, const Endpoint &local, const Endpoint &remote)
{
    return os::tcptable::connectionOwnerIn(table, endpointOf(local), endpointOf(remote));
}

std::optional<quint32> owner(const Endpoint &local, const Endpoint &remote)
{
    return os::tcptable::connectionOwner(endpointOf(local), endpointOf(remote));
}

} // namespace tcpowners
