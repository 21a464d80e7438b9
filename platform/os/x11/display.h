#pragma once

#include <QString>

namespace os {

/// Why the X display that the toolkit would open cannot be used, as a sentence for the user; empty when it can, or
/// when the command line or QT_QPA_PLATFORM asks for another platform. Without this the toolkit aborts, and prints a
/// page of advice about its plug-ins. It connects once, which costs a round trip to the server, and keeps the
/// connection until closeDisplayCheck().
QString displayProblem(int argc, char **argv);
/// Closes the connection that displayProblem keeps, once another one, such as the toolkit's, keeps the server from
/// resetting.
void closeDisplayCheck();

/// Whether the X display that DISPLAY names goes on serving its clients, which it does at once unless one of them holds
/// it to itself. Asked on a connection of this process's own, which the toolkit's event loop never waits on; each
/// answer may take \a timeoutMs. True when there is no display. The connection is made at the first call and then kept,
/// because the display takes no new client while one holds it. Safe to use from several threads.
bool displayServesClients(int timeoutMs);

} // namespace os
