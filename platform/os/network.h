#pragma once

#include <QStringList>

namespace os {

/// Whether the system has a default route that is up, for IPv4 or IPv6: the nearest to "online" that can be told
/// without sending anything.
bool hasDefaultRoute();

/// The hardware addresses of the Ethernet and wireless adapters, in the order of the kernel's interface index, each as
/// the kernel writes it ("02:42:ac:11:00:02"). Adapters without an address are left out.
QStringList hardwareAddresses();

} // namespace os
