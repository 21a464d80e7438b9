/*
 * Restarts the suite in two steps, because the crashed process must be gone first and cannot be
 * waited for by itself. scheduleRestart() starts a detached helper, and main() leads that helper
 * to restartAfter(), which waits and then starts the launcher. The digit travels along and limits
 * the restarts.
 */
#include "restart.h"

#include "os/paths.h"
#include "os/process.h"
#include "os/programs.h"

namespace {

constexpr int MaxRestarts = 2;

// Digits 0 and 1 pass and 2 does not, so the chain runs recover1, recover2 and then stops. A
// negative digit gets no restart.
bool hasRestartLeft(int recoverDigit)
{
    return recoverDigit >= 0 && recoverDigit < MaxRestarts;
}

} // namespace

void scheduleRestart(const Crash &crash)
{
    if (crash.restart && hasRestartLeft(crash.recoverDigit)) {
        os::startDetached(os::executablePath(), {QString("--restart-after=%1").arg(crash.pid),
                                                 QString("-recover=%1").arg(crash.recoverDigit)});
    }
}

bool restartAfter(qint64 crashedPid, int recoverDigit)
{
    if (!hasRestartLeft(recoverDigit))
        return false;
    // A process that cannot be opened is not waited for, and the launcher starts at once.
    if (const auto crashed = os::Process::open(crashedPid))
        crashed->wait();
    // The old arguments are left out: they may name the document that caused the crash.
    return os::startDetached(os::programPath(os::Program::Launcher),
                             {QString("recover%1").arg(recoverDigit + 1), QString("/cpid=%1").arg(crashedPid)});
}
