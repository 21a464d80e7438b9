#pragma once

#include <QString>

namespace os {

/// Whether a connection to \a host, written as the host of a web address (an address, in brackets or not, or a name),
/// reaches this machine: a loopback or unspecified address (0.0.0.0 and :: connect to this machine), their IPv4-mapped
/// forms, an address of one of its interfaces, "localhost" and the names below it, the other names that the web engine
/// takes to loopback itself ("localhost.localdomain", "localhost6", "localhost6.localdomain6"), the machine's own name,
/// and a name that the hosts file gives one of those addresses. Case and a final dot change nothing. Names are not
/// looked up otherwise.
/// Safe from any thread; the interfaces and the hosts file are read again at most every few seconds.
bool isThisMachine(const QString &host);

} // namespace os
