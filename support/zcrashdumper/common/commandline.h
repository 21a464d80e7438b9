#pragma once

#include <QStringList>

namespace zcrashdumper {

// Both take a process's arguments, the program first.

/// How many restarts after a crash have led to this run: 0, 1 or 2.
int recoverDigitFromCommandLine(const QStringList &arguments);
/// The name in "/drovane /<name>", or nothing.
QString clientNameFromCommandLine(const QStringList &arguments);

} // namespace zcrashdumper
