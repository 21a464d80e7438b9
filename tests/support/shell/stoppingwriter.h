#pragma once

#include "os/process.h"
#include "support/peer.h"
#include "support/shell/suiterun.h"

#include <csignal>

namespace test {

/// A shell and the process of the document that it shows, which stops before a step of its saves or backups.
struct StoppingWriter
{
    QProcess *shell = nullptr;
    qint64 writer = 0;
};

/// Starts the shell on \a document, whose process stops before the \a step of each save or backup, until it is let go
/// on or killed there, and waits until the document shows \a text: the shell and the document's process, or a null
/// shell where either did not come. What is started later in the run stops nowhere.
inline StoppingWriter startStoppingBefore(SuiteRun &run, const QString &document, const QString &text,
                                          const QString &step)
{
    run.environment().insert("ZDOCUMENT_STOP_BEFORE", step);
    QProcess *shell = run.start({document});
    run.environment().remove("ZDOCUMENT_STOP_BEFORE");
    if (!shell || !run.awaitEditing(text))
        return {};
    const qint64 writer = run.processes("--shell-pid=" + QString::number(shell->processId())).value(0);
    if (writer <= 0)
        return {};
    return {shell, writer};
}

/// Kills the stopped document's process and then its shell, as a crash of both does, while the shell, held still,
/// cannot start another in its place; whether both are gone, with no other process of the run left.
[[nodiscard]] inline bool killWithItsShell(SuiteRun &run, const StoppingWriter &started)
{
    return signalProcess(*started.shell, SIGSTOP) && signalProcessId(started.writer, SIGKILL)
           && QTest::qWaitFor([&] { return !os::isProcessAlive(started.writer); }, Patience)
           && signalProcess(*started.shell, SIGKILL) && SuiteRun::awaitExit(*started.shell) == -1
           && QTest::qWaitFor([&] { return run.processes().isEmpty(); }, Patience);
}

} // namespace test
