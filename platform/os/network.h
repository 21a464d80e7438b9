#pragma once

namespace os {

/// Whether the system has a default route that is up, for IPv4 or IPv6: the nearest to "online" that can be told
/// without sending anything.
bool hasDefaultRoute();

} // namespace os
