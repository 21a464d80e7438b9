#pragma once

#include <QList>
#include <QProcess>
#include <QStringList>

#include <memory>
#include <vector>

/// The programs that one measurement starts, and all that they start in turn: each carries a mark in its environment,
/// which also finds those that outlive their parent, and those that clear their environment are their descendants.
class RunProcesses
{
public:
    RunProcesses();
    ~RunProcesses();

    /// Starts a program with these extra variables in its environment.
    QProcess &start(const QString &program, const QStringList &arguments, const QStringList &environment = {});
    QList<qint64> pids() const;
    QList<qint64> pids(const QString &argument) const;

    /// Kilobytes of proportional set size, summed.
    static qint64 pss(const QList<qint64> &pids);
    /// Kilobytes of resident set size, summed: unlike the proportional size, it does not move with what other
    /// processes of the machine map.
    static qint64 rss(const QList<qint64> &pids);
    /// Kilobytes of anonymous memory, summed: what the processes themselves hold, without the files that they map.
    static qint64 anonymous(const QList<qint64> &pids);
    /// User and system time in clock ticks, summed.
    static qint64 cpuTicks(const QList<qint64> &pids);
    /// Nanoseconds on a processor, summed over every thread: finer than the clock ticks.
    static qint64 runNs(const QList<qint64> &pids);

    /// Waits until all have used less than a few per cent of a processor for half a second.
    void awaitQuiet(int timeoutMs = 15'000) const;
    /// Asks each to quit, then kills what is left.
    void stopAll();

private:
    static qint64 rollup(const QList<qint64> &pids, const QByteArray &field);

    QByteArray m_mark;
    std::vector<std::unique_ptr<QProcess>> m_started;
};

/// Waits in the event loop.
void pause(int ms);

/// Lets what ran before a start end, so that each start, the floor's and the shell's alike, begins on a machine in the
/// same state: what the programs wrote is on the disk, and the X server and the window manager, which every start
/// wakes, have finished with the windows of the one before.
void settle();
