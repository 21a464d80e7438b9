#pragma once

#include <QProcess>

namespace test {

/// How long a test waits for something that must happen. Generous, because tests run side by side.
constexpr int Patience = 30'000;

/// The search path for the libraries of a peer that runs from another folder: it finds the build of the shell's library
/// that exports its insides, in the build's internals/, before the shipped one.
QByteArray peerLibraryPath();

/// Sends \a signal to a program that the test started, while it runs; false, and nothing sent, once it has ended. The
/// tests that run side by side share one process group, which a signal to the id of an ended program, 0, would reach
/// whole: every other test's stopped service would go on, or each test and the runner would stop or end.
bool signalProcess(const QProcess &process, int signal);

/// A program that runs in a process group of its own, as each that a test may stop does. Its stop then lasts until the
/// test ends it: the system hangs up on and continues every process of a group that a stopped one is left in with no
/// parent outside, as the tests' group is when the shell that started them ends first; nor does a signal to the tests'
/// own group reach it.
class OwnGroupProcess : public QProcess
{
protected:
    void setupChildProcess() override;
};

/// Sends \a signal to the process \a pid that a look at the running processes found; false, and nothing sent, for an
/// id of zero or below, which names a whole group, such as the tests' own, or every process.
bool signalProcessId(qint64 pid, int signal);

/// A program of the build, started for a test and killed with it, in a group of its own, since a test may stop it. The
/// test's event loop runs during every wait.
class Peer : public OwnGroupProcess
{
public:
    explicit Peer(const QString &program, const QStringList &arguments = {});
    ~Peer() override;

    /// Runs a program to its end and returns its trimmed output.
    static QString output(const QString &program, const QStringList &arguments = {});

    void sendLine(const QString &line);
    /// The next line of its output; a null text when it ends or stays silent.
    QString nextLine(int timeoutMs = Patience);
    /// Its exit code; -1 when it crashed or is still running.
    int awaitExit(int timeoutMs = Patience);
    /// Ends it as kill -9 does and waits until it is gone.
    void killHard();
};

} // namespace test
