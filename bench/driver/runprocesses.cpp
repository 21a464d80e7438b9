#include "runprocesses.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QTimer>
#include <QUuid>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int QuietWindowMs = 500;
// Two ticks in half a second: four per cent of one processor.
constexpr qint64 QuietTicks = 2;
constexpr int QuitTimeoutMs = 15'000;
// The X server and the window manager count as done when they run under a millisecond in a tenth of a second.
constexpr int SettleWindowMs = 100;
constexpr qint64 SettledNs = 1'000'000;
constexpr int SettleTimeoutMs = 5'000;

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

qint64 parentOf(qint64 pid)
{
    const QByteArray stat = readFile(QString("/proc/%1/stat").arg(pid));
    // The fields after the command, whose name may hold spaces; the parent is the second.
    return stat.mid(stat.lastIndexOf(')') + 2).split(' ').value(1).toLongLong();
}

// The programs that this process started for the whole bench, such as the X server and the window manager: its
// children that carry no run's mark.
QList<qint64> benchChildren()
{
    QList<qint64> found;
    for (const QString &entry : QDir("/proc").entryList({"[1-9]*"}, QDir::Dirs)) {
        const qint64 pid = entry.toLongLong();
        if (parentOf(pid) == ::getpid() && !readFile("/proc/" + entry + "/environ").contains("BENCH_RUN="))
            found << pid;
    }
    return found;
}

} // namespace

void settle()
{
    const int home = ::open(QFile::encodeName(QDir::homePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (home >= 0) {
        ::syncfs(home);
        ::close(home);
    }
    const QList<qint64> screen = benchChildren();
    QElapsedTimer timer;
    timer.start();
    qint64 before = RunProcesses::runNs(screen);
    while (timer.elapsed() < SettleTimeoutMs) {
        pause(SettleWindowMs);
        const qint64 after = RunProcesses::runNs(screen);
        if (after - before < SettledNs)
            return;
        before = after;
    }
}

void pause(int ms)
{
    // A loop that sleeps until its timer: processEvents() with a time returns as soon as no event is pending, and
    // called again until the time is up it kept a processor busy on the cores that the starts are measured on.
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

RunProcesses::RunProcesses()
    : m_mark("BENCH_RUN=" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces))
{
}

RunProcesses::~RunProcesses()
{
    stopAll();
}

QProcess &RunProcesses::start(const QString &program, const QStringList &arguments, const QStringList &environment)
{
    QProcess &process = *m_started.emplace_back(std::make_unique<QProcess>());
    QStringList variables = QProcess::systemEnvironment() + environment;
    variables << QString::fromLatin1(m_mark);
    process.setEnvironment(variables);
    process.setWorkingDirectory(QDir::homePath());
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, arguments);
    return process;
}

QList<qint64> RunProcesses::pids() const
{
    QList<qint64> found;
    QHash<qint64, qint64> parents;
    for (const QString &entry : QDir("/proc").entryList({"[1-9]*"}, QDir::Dirs)) {
        const QByteArray environment = readFile("/proc/" + entry + "/environ");
        if (environment.split('\0').contains(m_mark))
            found << entry.toLongLong();
        else
            parents.insert(entry.toLongLong(), parentOf(entry.toLongLong()));
    }
    // The web engine starts its processes with an environment of its own, without the mark.
    for (bool grown = true; grown;) {
        grown = false;
        for (auto process = parents.begin(); process != parents.end();) {
            if (found.contains(process.value())) {
                found << process.key();
                process = parents.erase(process);
                grown = true;
            } else {
                ++process;
            }
        }
    }
    return found;
}

QList<qint64> RunProcesses::pids(const QString &argument) const
{
    QList<qint64> found;
    for (const qint64 pid : pids()) {
        if (readFile(QString("/proc/%1/cmdline").arg(pid)).split('\0').contains(argument.toUtf8()))
            found << pid;
    }
    return found;
}

qint64 RunProcesses::pss(const QList<qint64> &pids)
{
    return rollup(pids, "Pss:");
}

qint64 RunProcesses::rss(const QList<qint64> &pids)
{
    return rollup(pids, "Rss:");
}

qint64 RunProcesses::anonymous(const QList<qint64> &pids)
{
    return rollup(pids, "Anonymous:");
}

qint64 RunProcesses::rollup(const QList<qint64> &pids, const QByteArray &field)
{
    qint64 total = 0;
    for (const qint64 pid : pids) {
        for (const QByteArray &line : readFile(QString("/proc/%1/smaps_rollup").arg(pid)).split('\n')) {
            if (line.startsWith(field))
                total += line.mid(field.size()).trimmed().split(' ').first().toLongLong();
        }
    }
    return total;
}

qint64 RunProcesses::cpuTicks(const QList<qint64> &pids)
{
    qint64 total = 0;
    for (const qint64 pid : pids) {
        const QByteArray stat = readFile(QString("/proc/%1/stat").arg(pid));
        // The fields after the command, whose name may hold spaces; utime and stime are the 14th and 15th.
        const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 12)
            total += fields[11].toLongLong() + fields[12].toLongLong();
    }
    return total;
}

qint64 RunProcesses::runNs(const QList<qint64> &pids)
{
    qint64 total = 0;
    for (const qint64 pid : pids) {
        const QString tasks = QString("/proc/%1/task").arg(pid);
        for (const QString &task : QDir(tasks).entryList({"[1-9]*"}, QDir::Dirs))
            total += readFile(tasks + "/" + task + "/schedstat").split(' ').value(0).toLongLong();
    }
    return total;
}

void RunProcesses::awaitQuiet(int timeoutMs) const
{
    QElapsedTimer timer;
    timer.start();
    qint64 before = cpuTicks(pids());
    while (timer.elapsed() < timeoutMs) {
        pause(QuietWindowMs);
        const qint64 after = cpuTicks(pids());
        if (after - before <= QuietTicks)
            return;
        before = after;
    }
}

void RunProcesses::stopAll()
{
    // The programs started here quit in order and end the rest; only what they leave behind is stopped by force.
    const auto awaitEnd = [this](int timeoutMs) {
        QElapsedTimer timer;
        timer.start();
        while (!pids().isEmpty() && timer.elapsed() < timeoutMs)
            pause(50);
    };
    for (const auto &process : m_started) {
        if (process->state() != QProcess::NotRunning)
            ::kill(pid_t(process->processId()), SIGTERM);
    }
    awaitEnd(QuitTimeoutMs);
    for (const qint64 pid : pids())
        ::kill(pid_t(pid), SIGTERM);
    awaitEnd(QuitTimeoutMs);
    for (const qint64 pid : pids())
        ::kill(pid_t(pid), SIGKILL);
    awaitEnd(QuitTimeoutMs);
    for (const auto &process : m_started)
        process->waitForFinished(1000);
    m_started.clear();
}
