#pragma once

#include <QString>

namespace os {

/// Why the X display that the toolkit would open cannot be used, as a sentence for the user; empty when it can, or
/// when the command line or QT_QPA_PLATFORM asks for another platform. Without this the toolkit aborts, and prints a
/// page of advice about its plug-ins. It connects once, which costs a round trip to the server, and keeps the
/// connection while the process lives.
QString displayProblem(int argc, char **argv);

} // namespace os
