#pragma once

#include <QByteArray>

namespace os {

// The text of /proc/self/mounts. It is read again only when the kernel reports that the table has changed, so asking
// for every document on every change costs nothing. Safe from any thread.
QByteArray mountTable();

} // namespace os
