#pragma once

#include <QStringList>

namespace test {

/// The sockets that this process holds open, each as the system names it ("socket:[4711]"), in descriptor order.
QStringList openSockets();

} // namespace test
