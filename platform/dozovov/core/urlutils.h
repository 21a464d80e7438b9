#pragma once

#include <QString>

namespace dozovov {

// The host of an address, in lower case. With a number of levels, only that many of its last labels: 2 makes
// "example.org" of "https://docs.example.org/a". A numeric host is always whole.
QString getDomainFromUrl(const QString &url, int levels = 0);

// Whether the host is the domain or lies below it.
bool isTopDomainMatched(const QString &host, const QString &domain);

} // namespace dozovov
