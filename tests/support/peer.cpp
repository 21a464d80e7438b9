/*
 * Runs helper programs from the test's own folder and talks to them line by line over their
 * standard streams. Waiting for a line or an exit goes through QTest::qWaitFor, so the test's
 * events are still handled meanwhile. A Peer that goes out of scope takes its program with it.
 */
#include "peer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QtTest>

#include <csignal>
#include <unistd.h>

namespace test {

QByteArray peerLibraryPath()
{
    const QString built = QCoreApplication::applicationDirPath();
    return QFile::encodeName(built + "/internals:" + built);
}

bool signalProcess(const QProcess &process, int signal)
{
    // kill() takes 0 or a negative id for a whole group of processes, so only a positive one is
    // passed on.
    const qint64 pid = process.processId();
    return process.state() != QProcess::NotRunning && pid > 0 && ::kill(pid_t(pid), signal) == 0;
}

bool signalProcessId(qint64 pid, int signal)
{
    return pid > 0 && ::kill(pid_t(pid), signal) == 0;
}

// Runs in the child before the program starts; the child then leads its own group, and a signal to
// the test's group misses it.
void OwnGroupProcess::setupChildProcess()
{
    ::setpgid(0, 0);
}

Peer::Peer(const QString &program, const QStringList &arguments)
{
    setProcessChannelMode(ForwardedErrorChannel);
    start(QDir(QCoreApplication::applicationDirPath()).filePath(program), arguments);
    if (!waitForStarted(Patience))
        qFatal("Cannot start %s: %s", qPrintable(program), qPrintable(errorString()));
}

Peer::~Peer()
{
    killHard();
}

QString Peer::output(const QString &program, const QStringList &arguments)
{
    Peer peer(program, arguments);
    peer.awaitExit();
    return QString::fromUtf8(peer.readAllStandardOutput()).trimmed();
}

void Peer::sendLine(const QString &line)
{
    write(line.toUtf8() + '\n');
    waitForBytesWritten(Patience);
}

QString Peer::nextLine(int timeoutMs)
{
    const bool settled = QTest::qWaitFor([this] { return canReadLine() || state() == NotRunning; }, timeoutMs);
    // A line that arrived before the program ended is still returned; a timeout or an unfinished
    // last line gives a null string.
    return settled && canReadLine() ? QString::fromUtf8(readLine()).chopped(1) : QString();
}

int Peer::awaitExit(int timeoutMs)
{
    const bool ended = QTest::qWaitFor([this] { return state() == NotRunning; }, timeoutMs);
    // A timeout and a crash both give -1, and a timeout leaves the program running.
    return ended && exitStatus() == NormalExit ? exitCode() : -1;
}

void Peer::killHard()
{
    if (state() == NotRunning)
        return;
    kill();
    waitForFinished(Patience);
}

} // namespace test
