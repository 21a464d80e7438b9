#include "process.h"

#include "filemodes.h"
#include "registry.h"
#include "thread.h"
#include "x11/display.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <algorithm>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <iterator>
#include <limits>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <link.h>
#include <malloc.h>
#include <poll.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

namespace os {
namespace {

constexpr int SignalExitBase = 128;
constexpr size_t RememberedChildren = 32;
// The display answers at once unless a client holds it to itself. One that keeps a question waiting longer is taken to
// be held; a stop that this misjudges is only tried again.
constexpr int HeldDisplayMs = 250;
constexpr int StopAttempts = 20;
constexpr int StopPatienceMs = 2000;
constexpr int StopStepMs = 1;
// How long a program that runs another in its place waits for what it handed to the threads that store files.
constexpr int HandedOverWaitMs = 5000;
// How often the display is looked at while a process is held stopped, and how often one is stopped again in a hold
// before it is left running.
constexpr int WatchIntervalMs = 300;
constexpr int StopsAgain = 3;

// Never destroyed, because a child may end while this process does.
struct Children
{
    std::mutex mutex;
    std::map<qint64, std::shared_ptr<Process>> running;
    std::deque<std::shared_ptr<Process>> ended;

    static Children &instance()
    {
        static auto *const children = new Children;
        return *children;
    }
};

std::mutex environmentMutex;

// The variables that this process set for itself alone. Written only before any thread starts, and never again.
constexpr size_t MaxOwnVariables = 4;
const char *ownVariables[MaxOwnVariables] = {};
size_t ownVariableCount = 0;

// Whether the "NAME=value" entry is one of them. Safe in a signal handler.
bool isOwnEntry(const char *entry)
{
    for (size_t index = 0; index < ownVariableCount; ++index) {
        const char *name = ownVariables[index];
        const size_t length = ::strlen(name);
        if (::strncmp(entry, name, length) == 0 && entry[length] == '=')
            return true;
    }
    return false;
}

// A list of texts as the null-terminated array that exec wants.
class ArgumentVector
{
public:
    explicit ArgumentVector(const QStringList &texts)
    {
        for (const QString &text : texts)
            m_bytes.push_back(QFile::encodeName(text).toStdString());
        for (std::string &bytes : m_bytes)
            m_pointers.push_back(bytes.data());
        m_pointers.push_back(nullptr);
    }

    char *const *get() const { return m_pointers.data(); }

private:
    std::vector<std::string> m_bytes;
    std::vector<char *> m_pointers;
};

// Returns 0 or an errno value. The child inherits no signal state, and unasked no descriptor but the two outputs.
int spawn(pid_t &pid, const QString &program, const QStringList &arguments, const StartOptions &options)
{
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawnattr_init(&attributes);
    const auto cleanUp = qScopeGuard([&] {
        ::posix_spawn_file_actions_destroy(&actions);
        ::posix_spawnattr_destroy(&attributes);
    });

    ::posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // By way of copies above the target numbers, so that placing one does not overwrite another.
    const int firstUnused = StartOptions::FirstPassedDescriptor + int(options.descriptors.size());
    std::vector<Descriptor> copies;
    for (const int descriptor : options.descriptors) {
        const int target = StartOptions::FirstPassedDescriptor + int(copies.size());
        if (!copies.emplace_back(::fcntl(descriptor, F_DUPFD_CLOEXEC, firstUnused)))
            return errno;
        ::posix_spawn_file_actions_adddup2(&actions, copies.back().get(), target);
    }
    ::posix_spawn_file_actions_addclosefrom_np(&actions, firstUnused);
    if (!options.workingDirectory.isEmpty())
        ::posix_spawn_file_actions_addchdir_np(&actions, QFile::encodeName(options.workingDirectory));

    sigset_t none, all;
    ::sigemptyset(&none);
    ::sigfillset(&all);
    ::posix_spawnattr_setsigmask(&attributes, &none);
    ::posix_spawnattr_setsigdefault(&attributes, &all);
    // Its own session keeps a Ctrl+C in the terminal from reaching the child before the shell has asked it to close.
    ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    const QString file = program.contains(u'/') ? QDir::current().filePath(program) : program;
    const ArgumentVector argv(QStringList(file) + arguments);
    QStringList given;
    if (options.environment) {
        for (const QString &entry : options.environment->toStringList()) {
            if (!isOwnEntry(QFile::encodeName(entry).constData()))
                given.append(entry);
        }
    }
    const ArgumentVector environment(given);
    const std::lock_guard guard(environmentMutex);
    std::vector<char *> inherited;
    if (!options.environment) {
        for (char **entry = environ; *entry; ++entry) {
            if (!isOwnEntry(*entry))
                inherited.push_back(*entry);
        }
        inherited.push_back(nullptr);
    }
    return ::posix_spawnp(&pid, argv.get()[0], &actions, &attributes, argv.get(),
                          options.environment ? environment.get() : inherited.data());
}

bool isPossibleId(qint64 pid)
{
    return pid > 0 && pid <= std::numeric_limits<pid_t>::max();
}

QByteArray readProcFile(qint64 pid, const char *name)
{
    QFile file(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(name)));
    return file.open(QFile::ReadOnly) ? file.readAll() : QByteArray();
}

enum StatField { StateField, ParentField, FlagsField = 6 };
/// The kernel's mark of a thread that has begun to exit.
constexpr uint ExitingFlag = 0x4;

// The fields follow the name, which is in parentheses and may itself hold blanks and parentheses.
QByteArray statField(qint64 pid, StatField field, const char *file = "stat")
{
    const QByteArray line = readProcFile(pid, file);
    return line.mid(line.lastIndexOf(')') + 2).split(' ').value(field);
}

// Whether the thread whose stat \a file this is has neither ended nor begun to exit.
bool isThreadRunning(qint64 pid, const char *file)
{
    const QByteArray line = readProcFile(pid, file);
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    const QByteArray state = fields.value(StateField);
    return !state.isEmpty() && state != "Z" && state != "X" && !(fields.value(FlagsField).toUInt() & ExitingFlag);
}

// Whether each thread of the process has stopped or ended. A stop reaches one thread after another.
bool allThreadsStopped(qint64 pid)
{
    const QStringList threads =
        QDir(QStringLiteral("/proc/%1/task").arg(pid)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &thread : threads) {
        const QByteArray state = statField(pid, StateField, QFile::encodeName("task/" + thread + "/stat").constData());
        if (!state.isEmpty() && state != "T" && state != "t" && state != "Z" && state != "X")
            return false;
    }
    return !threads.isEmpty();
}

// Every program of the suite takes a settings file's lock for the moment of a write: one stopped while it holds it
// keeps every other program's writes of the settings waiting, as /proc/locks tells, where a holder's line names its
// process and the lock's device and inode and a waiter's line begins with "->".
bool holdsSettingsLock(qint64 pid)
{
    std::vector<QByteArray> locks;
    for (const Hive hive : {Hive::User, Hive::Machine}) {
        struct stat info = {};
        if (::stat(QFile::encodeName(Registry::hiveFile(hive) + QStringLiteral(".lock")).constData(), &info) == 0)
            locks.push_back(QByteArray::number(major(info.st_dev), 16).rightJustified(2, '0') + ':'
                            + QByteArray::number(minor(info.st_dev), 16).rightJustified(2, '0') + ':'
                            + QByteArray::number(quint64(info.st_ino)));
    }
    QFile table(QStringLiteral("/proc/locks"));
    if (locks.empty() || !table.open(QIODevice::ReadOnly))
        return false;
    const QByteArray holder = QByteArray::number(pid);
    for (const QByteArray &line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 6 && fields.at(1) != "->" && fields.at(4) == holder
            && std::find(locks.begin(), locks.end(), fields.at(5)) != locks.end())
            return true;
    }
    return false;
}

} // namespace

Process::Process(qint64 pid, bool isChild)
    : m_pid(pid)
    , m_isChild(isChild)
    , m_handle(int(::syscall(SYS_pidfd_open, pid_t(pid), 0)))
{
}

std::shared_ptr<Process> Process::start(const QString &program, const QStringList &arguments,
                                        const StartOptions &options)
{
    // What this program changed of the settings a moment ago is what the new one reads as it starts.
    Registry::storeHandedOverChanges();
    pid_t pid = 0;
    if (const int error = withUserUmask([&] { return spawn(pid, program, arguments, options); })) {
        errno = error;
        return nullptr;
    }
    const std::shared_ptr<Process> child(new Process(pid, true));
    Children &children = Children::instance();
    const std::lock_guard guard(children.mutex);
    children.running[pid] = child;
    std::thread([child] { child->reapWhenEnded(); }).detach();
    return child;
}

std::shared_ptr<Process> Process::open(qint64 pid)
{
    if (!isPossibleId(pid))
        return nullptr;
    Children &children = Children::instance();
    const std::lock_guard guard(children.mutex);
    if (const auto child = children.running.find(pid); child != children.running.end())
        return child->second;
    if (std::shared_ptr<Process> other(new Process(pid, false)); other->isRunning())
        return other;
    for (const auto &child : children.ended) {
        if (child->id() == pid)
            return child;
    }
    return nullptr;
}

std::shared_ptr<Process> Process::openChild(qint64 pid)
{
    Children &children = Children::instance();
    const std::lock_guard guard(children.mutex);
    if (const auto child = children.running.find(pid); child != children.running.end())
        return child->second;
    // The latest first: a later child may have had the id again.
    for (const auto &child : children.ended) {
        if (child->id() == pid)
            return child;
    }
    return nullptr;
}

bool Process::isRunning()
{
    if (m_isChild)
        return !reap();
    if (!m_handle)
        return isProcessAlive(m_pid);
    pollfd entry = {m_handle.get(), POLLIN, 0};
    return retryOnInterrupt([&] { return ::poll(&entry, 1, 0); }) == 0;
}

std::optional<ExitStatus> Process::exitStatus()
{
    return m_isChild && reap() ? m_exitStatus : std::nullopt;
}

// A process that is stopped while it holds the display to itself, as a program does for a moment between two of its
// requests, keeps every program on the screen waiting until it is continued, as one stopped while it writes the
// settings keeps their other writers waiting. The stop itself cannot be caught, so it is
// looked at afterwards: once all threads have stopped, the process sends nothing more, and a display that still serves
// others is not held by it.
bool Process::stopOutsideHold()
{
    static std::mutex stopping;
    const std::lock_guard guard(stopping);
    for (int attempt = 0; attempt < StopAttempts; ++attempt) {
        // Held by another client, or still by this process since the last attempt, it may be let go of meanwhile. The
        // first question also makes the connection, before any stop: the display takes no new client while it is held.
        if (!displayServesClients(HeldDisplayMs))
            continue;
        if (!stopIfWanted())
            return false;
        const QDeadlineTimer deadline(StopPatienceMs);
        while (!allThreadsStopped(m_pid)) {
            if (!isRunning())
                return false;
            if (deadline.hasExpired()) {
                // Takes back the stop that is still on its way, which could still reach the process inside a hold.
                send(SIGCONT);
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(StopStepMs));
        }
        if (displayServesClients(HeldDisplayMs) && !holdsSettingsLock(m_pid))
            return true;
        // It lets go a moment after it goes on.
        send(SIGCONT);
    }
    return false;
}

// Under the same lock as resume(), so that a stop never comes after the resume that takes it back.
bool Process::stopIfWanted()
{
    const std::lock_guard guard(m_stopMutex);
    return m_stopWanted && send(SIGSTOP);
}

bool Process::isHeldStopped()
{
    const std::lock_guard guard(m_stopMutex);
    return m_stopWanted && isRunning() && allThreadsStopped(m_pid);
}

// Under the same lock as suspend() and resume(), so that the continue never takes back a later stop.
std::optional<unsigned> Process::continueForHold()
{
    const std::lock_guard guard(m_stopMutex);
    if (!m_stopWanted || !isRunning() || !allThreadsStopped(m_pid) || !send(SIGCONT))
        return std::nullopt;
    return m_suspension;
}

// A request to hold the display that the process sent just before its stop can wait in the display server behind the
// questions that found it serving others, and be carried out later: the process then holds it while stopped. A resume,
// a kill or a later suspension meanwhile has the last word.
void Process::stopAgain(unsigned suspension)
{
    bool again = false;
    {
        const std::lock_guard guard(m_stopMutex);
        if (!m_stopWanted || m_suspension != suspension)
            return;
        again = ++m_stopsAgain <= StopsAgain;
    }
    if (again && stopOutsideHold())
        return;
    const std::lock_guard guard(m_stopMutex);
    if (!m_stopWanted || m_suspension != suspension)
        return;
    m_stopWanted = false;
    if (send(SIGCONT))
        qWarning("Process %lld keeps holding the display and stays running", m_pid);
}

// Looks at the display while processes are held stopped, from a thread that runs only meanwhile. Never destroyed,
// because a stopped process may still be watched while this process ends.
class SuspendWatch
{
public:
    static SuspendWatch &instance()
    {
        static auto *const watch = new SuspendWatch;
        return *watch;
    }

    void add(const std::shared_ptr<Process> &process)
    {
        const std::lock_guard guard(m_mutex);
        if (std::find(m_processes.begin(), m_processes.end(), process) == m_processes.end())
            m_processes.push_back(process);
        if (m_running)
            return;
        m_running = true;
        std::thread([this] { run(); }).detach();
    }

private:
    void run()
    {
        for (;;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(WatchIntervalMs));
            std::vector<std::shared_ptr<Process>> watched;
            {
                const std::lock_guard guard(m_mutex);
                // One that was resumed, continued otherwise, killed or has ended is no longer watched.
                m_processes.erase(std::remove_if(m_processes.begin(), m_processes.end(),
                                                 [](const auto &process) { return !process->isHeldStopped(); }),
                                  m_processes.end());
                if (m_processes.empty()) {
                    m_running = false;
                    return;
                }
                watched = m_processes;
            }
            if (displayServesClients(HeldDisplayMs))
                continue;
            // Which one holds the display cannot be told: all of them are continued at once and stopped again.
            std::vector<std::pair<std::shared_ptr<Process>, unsigned>> continued;
            for (const auto &process : watched) {
                if (const auto suspension = process->continueForHold())
                    continued.emplace_back(process, *suspension);
            }
            for (const auto &[process, suspension] : continued)
                process->stopAgain(suspension);
        }
    }

    std::mutex m_mutex;
    std::vector<std::shared_ptr<Process>> m_processes;
    bool m_running = false;
};

bool Process::suspend()
{
    {
        const std::lock_guard guard(m_stopMutex);
        m_stopWanted = true;
        ++m_suspension;
        m_stopsAgain = 0;
    }
    if (stopOutsideHold()) {
        SuspendWatch::instance().add(shared_from_this());
        return true;
    }
    const std::lock_guard guard(m_stopMutex);
    m_stopWanted = false;
    return false;
}

bool Process::resume()
{
    const std::lock_guard guard(m_stopMutex);
    m_stopWanted = false;
    return send(SIGCONT);
}

bool Process::requestQuit()
{
    return send(SIGTERM);
}

bool Process::kill()
{
    const std::lock_guard guard(m_stopMutex);
    m_stopWanted = false;
    return send(SIGKILL);
}

void Process::reapWhenEnded()
{
    siginfo_t info;
    retryOnInterrupt([&] { return ::waitid(P_PID, id_t(m_pid), &info, WEXITED | WNOWAIT); });
    reap();

    Children &children = Children::instance();
    const std::lock_guard guard(children.mutex);
    const auto entry = children.running.find(m_pid);
    if (entry == children.running.end() || entry->second.get() != this)
        return;
    children.ended.push_front(entry->second);
    children.running.erase(entry);
    if (children.ended.size() > RememberedChildren)
        children.ended.pop_back();
}

// The one place that collects a child. Returns whether it has ended.
bool Process::reap()
{
    const std::lock_guard guard(m_mutex);
    if (m_reaped)
        return true;
    int status = 0;
    const pid_t result = ::waitpid(pid_t(m_pid), &status, WNOHANG);
    m_reaped = result != 0;
    if (result > 0 && WIFSIGNALED(status))
        m_exitStatus = ExitStatus{SignalExitBase + WTERMSIG(status), WTERMSIG(status)};
    else if (result > 0)
        m_exitStatus = ExitStatus{WEXITSTATUS(status), 0};
    return m_reaped;
}

bool Process::send(int signal)
{
    if (!isRunning())
        return false;
    if (m_handle)
        return ::syscall(SYS_pidfd_send_signal, m_handle.get(), signal, nullptr, 0) == 0;
    return ::kill(pid_t(m_pid), signal) == 0;
}

bool startDetached(const QString &program, const QStringList &arguments, const QString &workingDirectory, qint64 *pid)
{
    const auto process = Process::start(program, arguments, {workingDirectory, std::nullopt});
    if (process && pid)
        *pid = process->id();
    return process != nullptr;
}

bool continueWhenParentEnds(qint64 parentId)
{
    ::prctl(PR_SET_PDEATHSIG, SIGCONT);
    // A parent that has ended has left its children to another process. While it lives, its id is not reused.
    return parentId == 0 || ::getppid() == parentId;
}

bool isProcessAlive(qint64 pid)
{
    // A main thread that has ended shows as a zombie while the other threads still run and hold the files. A killed
    // process is gone once every thread has begun to exit, although some of them may still be on their way out for a
    // while after its files, and with them its named objects, have been let go of.
    if (isThreadRunning(pid, "stat"))
        return true;
    const QStringList threads =
        QDir(QStringLiteral("/proc/%1/task").arg(pid)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    return std::any_of(threads.begin(), threads.end(), [pid](const QString &thread) {
        return isThreadRunning(pid, QFile::encodeName("task/" + thread + "/stat").constData());
    });
}

bool isProcessSuspended(qint64 pid)
{
    return statField(pid, StateField) == "T";
}

QString processExecutablePath(qint64 pid)
{
    // The kernel marks a program that an update has replaced on disk.
    const QLatin1String replacedMark(" (deleted)");
    const QString path = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid));
    return path.endsWith(replacedMark) ? path.chopped(replacedMark.size()) : path;
}

bool runsProgram(qint64 pid, const QString &program)
{
    const QString running = processExecutablePath(pid);
    if (running.isEmpty() || program.isEmpty())
        return false;
    const QFileInfo file(program);
    QString expected = file.canonicalFilePath();
    // A program file that has been removed is still the one that a process started from it runs.
    if (expected.isEmpty()) {
        const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
        expected = folder.isEmpty() ? QString() : folder + u'/' + file.fileName();
    }
    return !expected.isEmpty() && running == expected;
}

QString processName(qint64 pid)
{
    const QString path = processExecutablePath(pid);
    return path.isEmpty() ? QFile::decodeName(readProcFile(pid, "comm").trimmed()) : QFileInfo(path).fileName();
}

QStringList processArguments(qint64 pid)
{
    QByteArrayList parts = readProcFile(pid, "cmdline").split('\0');
    if (parts.last().isEmpty())
        parts.removeLast();
    QStringList arguments;
    for (const QByteArray &part : qAsConst(parts))
        arguments.append(QFile::decodeName(part));
    return arguments;
}

qint64 parentProcessId(qint64 pid)
{
    return statField(pid, ParentField).toLongLong();
}

QList<qint64> processIds()
{
    QList<qint64> ids;
    for (const QString &name : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs, QDir::NoSort)) {
        if (const qint64 pid = name.toLongLong())
            ids.append(pid);
    }
    return ids;
}

void releaseFreeMemory()
{
    malloc_trim(0);
}

void prepareThreadHeap(std::size_t bytes)
{
    // Under the allocator's least threshold for a block of a mapping of its own (128 KiB), so that each comes from
    // the arena. Freed from the first on, each joins the one before, and the last all of them and the arena's top:
    // one trim gives their pages back, and the arena keeps the room that it made readable and writable.
    constexpr std::size_t Block = 120 * 1024;
    constexpr std::size_t MostBlocks = 512;
    void *blocks[MostBlocks];
    const std::size_t count = std::min(MostBlocks, (bytes + Block - 1) / Block);
    std::size_t made = 0;
    while (made < count && (blocks[made] = std::malloc(Block)))
        ++made;
    for (std::size_t block = 0; block < made; ++block)
        std::free(blocks[block]);
}

namespace {

struct Table
{
    ElfW(Addr) begin = 0;
    ElfW(Xword) size = 0;
};

// Whether the loader mapped \a library from a file that it names: the program itself has no name, and the kernel's
// virtual library no path.
bool isFromFile(const dl_phdr_info &library)
{
    return library.dlpi_name && library.dlpi_name[0] == '/';
}

const ElfW(Dyn) * dynamicSection(const dl_phdr_info &library)
{
    for (int i = 0; i < library.dlpi_phnum; ++i) {
        if (library.dlpi_phdr[i].p_type == PT_DYNAMIC)
            return reinterpret_cast<const ElfW(Dyn) *>(library.dlpi_addr + library.dlpi_phdr[i].p_vaddr);
    }
    return nullptr;
}

// Whether the loader wrote into a segment that the file maps read-only, whose pages are then no longer the file's.
bool hasTextRelocations(const ElfW(Dyn) * dynamic)
{
    for (const ElfW(Dyn) *entry = dynamic; entry->d_tag != DT_NULL; ++entry) {
        if (entry->d_tag == DT_TEXTREL || (entry->d_tag == DT_FLAGS && (entry->d_un.d_val & DF_TEXTREL)))
            return true;
    }
    return false;
}

// Whether the page that the page map entry \a entry describes is still its file's: in memory as a page of the file or
// not in memory at all. A page of a private mapping that something wrote is the process's own, in memory or swapped
// out, and what was written would be lost.
bool isFilePage(std::uint64_t entry)
{
    constexpr std::uint64_t Present = std::uint64_t(1) << 63;
    constexpr std::uint64_t Swapped = std::uint64_t(1) << 62;
    constexpr std::uint64_t File = std::uint64_t(1) << 61;
    return !(entry & Swapped) && (!(entry & Present) || (entry & File));
}

// Gives back the pages from \a first to \a last that are still their file's, as the page map \a pageMap says of each;
// one that it says nothing of stays. Returns how many bytes it gave back.
std::size_t releaseFilePages(int pageMap, ElfW(Addr) first, ElfW(Addr) last, ElfW(Addr) page)
{
    std::size_t released = 0;
    ElfW(Addr) run = first; // The first page of the run of the file's pages that ends at the page looked at.
    const auto releaseRun = [&](ElfW(Addr) end) {
        if (end > run && madvise(reinterpret_cast<void *>(run), end - run, MADV_DONTNEED) == 0)
            released += end - run;
    };
    std::uint64_t entries[512];
    ElfW(Addr) at = first;
    while (at < last) {
        const std::size_t count = std::min<std::size_t>(std::size(entries), (last - at) / page);
        const ssize_t read = ::pread(pageMap, entries, count * sizeof entries[0], off_t(at / page * sizeof entries[0]));
        if (read <= 0 || read % ssize_t(sizeof entries[0]) != 0)
            break;
        for (std::size_t i = 0; i < std::size_t(read) / sizeof entries[0]; ++i, at += page) {
            if (!isFilePage(entries[i])) {
                releaseRun(at);
                run = at + page;
            }
        }
    }
    releaseRun(at);
    return released;
}

// Gives back the whole pages of \a table, so that what shares its first and last page stays, if it lies in a segment
// that the file maps read-only, and of those only the pages that are still the file's: a segment that was made
// writable later, by a library that patches code or by a debugger, holds pages that are the process's own. Returns how
// many bytes it gave back.
std::size_t releaseWholePages(const dl_phdr_info &library, const Table &table, int pageMap)
{
    if (!table.begin || !table.size)
        return 0;
    bool readOnly = false;
    for (int i = 0; i < library.dlpi_phnum; ++i) {
        const ElfW(Phdr) &segment = library.dlpi_phdr[i];
        const ElfW(Addr) begin = library.dlpi_addr + segment.p_vaddr;
        // Compared as distances, so that no sum of a file's numbers wraps around.
        readOnly =
            readOnly
            || (segment.p_type == PT_LOAD && !(segment.p_flags & PF_W) && table.begin >= begin
                && table.begin - begin <= segment.p_filesz && table.size <= segment.p_filesz - (table.begin - begin));
    }
    const ElfW(Addr) page = ElfW(Addr)(sysconf(_SC_PAGESIZE));
    const ElfW(Addr) first = (table.begin + page - 1) & ~(page - 1);
    const ElfW(Addr) last = (table.begin + table.size) & ~(page - 1);
    if (!readOnly || last <= first)
        return 0;
    return releaseFilePages(pageMap, first, last, page);
}

// The number of symbols of a library's dynamic symbol table, which its GNU hash table gives: one past the last symbol
// of the longest-numbered chain, or the first hashed symbol when no bucket is used.
std::size_t gnuHashSymbolCount(const std::uint32_t *table)
{
    const std::uint32_t buckets = table[0];
    const std::uint32_t firstHashed = table[1];
    const std::uint32_t bloomWords = table[2];
    const auto *bucket =
        reinterpret_cast<const std::uint32_t *>(reinterpret_cast<const ElfW(Addr) *>(table + 4) + bloomWords);
    const std::uint32_t *chain = bucket + buckets;
    std::uint32_t last = 0;
    for (std::uint32_t i = 0; i < buckets; ++i)
        last = std::max(last, bucket[i]);
    if (last < firstHashed)
        return firstHashed;
    while (!(chain[last - firstHashed] & 1))
        ++last;
    return last + 1;
}

// The tables of a loaded library that the loader read as it loaded and bound it, which its dynamic section places.
std::vector<Table> loaderTables(const dl_phdr_info &library, const ElfW(Dyn) * dynamic)
{
    // The C library makes some entries of the dynamic section addresses in place and leaves others offsets.
    const auto address = [&library](ElfW(Addr) value) {
        return value >= library.dlpi_addr ? value : library.dlpi_addr + value;
    };
    // The relocations, those of the calls that it binds when first made too, and the symbols, their names and versions,
    // which it reads again only to bind such a call or to look a name up.
    enum { Relocations, PackedRelocations, CallRelocations, Names, Symbols, Versions, TableCount };
    std::vector<Table> tables(TableCount);
    ElfW(Addr) gnuHash = 0;
    ElfW(Addr) hash = 0;
    ElfW(Xword) symbolSize = sizeof(ElfW(Sym));
    for (const ElfW(Dyn) *entry = dynamic; entry->d_tag != DT_NULL; ++entry) {
        switch (entry->d_tag) {
        case DT_RELA:
            tables[Relocations].begin = address(entry->d_un.d_ptr);
            break;
        case DT_RELASZ:
            tables[Relocations].size = entry->d_un.d_val;
            break;
        case DT_RELR:
            tables[PackedRelocations].begin = address(entry->d_un.d_ptr);
            break;
        case DT_RELRSZ:
            tables[PackedRelocations].size = entry->d_un.d_val;
            break;
        case DT_JMPREL:
            tables[CallRelocations].begin = address(entry->d_un.d_ptr);
            break;
        case DT_PLTRELSZ:
            tables[CallRelocations].size = entry->d_un.d_val;
            break;
        case DT_STRTAB:
            tables[Names].begin = address(entry->d_un.d_ptr);
            break;
        case DT_STRSZ:
            tables[Names].size = entry->d_un.d_val;
            break;
        case DT_SYMTAB:
            tables[Symbols].begin = address(entry->d_un.d_ptr);
            break;
        case DT_SYMENT:
            symbolSize = entry->d_un.d_val;
            break;
        case DT_VERSYM:
            tables[Versions].begin = address(entry->d_un.d_ptr);
            break;
        case DT_GNU_HASH:
            gnuHash = address(entry->d_un.d_ptr);
            break;
        case DT_HASH:
            hash = address(entry->d_un.d_ptr);
            break;
        default:
            break;
        }
    }
    // The symbol table's size is in neither; its hash tables give the number of symbols (the older one as its chains').
    std::size_t symbols = 0;
    if (gnuHash)
        symbols = gnuHashSymbolCount(reinterpret_cast<const std::uint32_t *>(gnuHash));
    else if (hash)
        symbols = reinterpret_cast<const ElfW(Word) *>(hash)[1];
    if (symbols) {
        tables[Symbols].size = symbols * symbolSize;
        tables[Versions].size = symbols * sizeof(ElfW(Half));
    }
    return tables;
}

// Reads \a size bytes at \a offset of the file \a fd whole.
bool readAt(int fd, void *to, std::size_t size, off_t offset)
{
    return ::pread(fd, to, size, offset) == ssize_t(size);
}

// The tables of a loaded library that only unwinding reads (for an exception or a stack trace), which its file's
// section headers place. None when the file no longer lays its segments out as those that were loaded from it.
std::vector<Table> unwindTables(const dl_phdr_info &library, const ElfW(Dyn) *)
{
    const int fd = ::open(library.dlpi_name, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    const auto closeFile = qScopeGuard([fd] { ::close(fd); });
    ElfW(Ehdr) header;
    if (!readAt(fd, &header, sizeof header, 0) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0
        || header.e_phentsize != sizeof(ElfW(Phdr)) || header.e_phnum != library.dlpi_phnum
        || header.e_shentsize != sizeof(ElfW(Shdr)) || header.e_shnum == 0 || header.e_shstrndx >= header.e_shnum)
        return {};
    std::vector<ElfW(Phdr)> segments(header.e_phnum);
    if (!readAt(fd, segments.data(), segments.size() * sizeof(ElfW(Phdr)), off_t(header.e_phoff))
        || std::memcmp(segments.data(), library.dlpi_phdr, segments.size() * sizeof(ElfW(Phdr))) != 0)
        return {};
    std::vector<ElfW(Shdr)> sections(header.e_shnum);
    if (!readAt(fd, sections.data(), sections.size() * sizeof(ElfW(Shdr)), off_t(header.e_shoff)))
        return {};
    const ElfW(Shdr) &nameSection = sections[header.e_shstrndx];
    constexpr ElfW(Xword) MaxNamesSize = 1 << 20;
    if (nameSection.sh_size == 0 || nameSection.sh_size > MaxNamesSize)
        return {};
    std::vector<char> names(nameSection.sh_size + 1, '\0');
    if (!readAt(fd, names.data(), nameSection.sh_size, off_t(nameSection.sh_offset)))
        return {};
    std::vector<Table> tables;
    for (const ElfW(Shdr) & section : sections) {
        if (!(section.sh_flags & SHF_ALLOC) || section.sh_name >= nameSection.sh_size)
            continue;
        const char *name = names.data() + section.sh_name;
        if (std::strcmp(name, ".eh_frame_hdr") == 0 || std::strcmp(name, ".eh_frame") == 0
            || std::strcmp(name, ".gcc_except_table") == 0)
            tables.push_back({library.dlpi_addr + section.sh_addr, section.sh_size});
    }
    return tables;
}

using TablesOf = std::vector<Table> (*)(const dl_phdr_info &library, const ElfW(Dyn) * dynamic);

// Gives back the whole pages of the tables that \a tablesOf finds in each library loaded from a file. The loader holds
// its list while this walks it, so that no library found is unmapped meanwhile. Without the page map, which tells the
// file's pages from those that were written, nothing goes.
std::size_t releaseTables(TablesOf tablesOf)
{
    const int pageMap = ::open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
    if (pageMap < 0)
        return 0;
    const auto closePageMap = qScopeGuard([pageMap] { ::close(pageMap); });
    struct Release
    {
        TablesOf tablesOf;
        int pageMap;
        std::size_t released = 0;
    } release{tablesOf, pageMap};
    dl_iterate_phdr(
        [](dl_phdr_info *library, std::size_t, void *data) {
            auto *release = static_cast<Release *>(data);
            if (!isFromFile(*library))
                return 0;
            const ElfW(Dyn) *dynamic = dynamicSection(*library);
            if (!dynamic || hasTextRelocations(dynamic))
                return 0;
            for (const Table &table : release->tablesOf(*library, dynamic))
                release->released += releaseWholePages(*library, table, release->pageMap);
            return 0;
        },
        &release);
    return release.released;
}

} // namespace

std::size_t releaseLoaderTables()
{
    return releaseTables(loaderTables);
}

std::size_t releaseUnwindTables()
{
    return releaseTables(unwindTables);
}

void setEnvironmentValue(const QString &name, const QString &value)
{
    const std::lock_guard guard(environmentMutex);
    if (value.isEmpty())
        qunsetenv(name.toLocal8Bit());
    else
        qputenv(name.toLocal8Bit(), value.toLocal8Bit());
}

bool setOwnEnvironmentDefault(const char *name, const char *value)
{
    if (qEnvironmentVariableIsSet(name) || ownVariableCount == MaxOwnVariables)
        return false;
    qputenv(name, value);
    ownVariables[ownVariableCount++] = name;
    return true;
}

bool childEnvironment(char **entries, size_t capacity)
{
    // One place stays for the null at the end.
    size_t count = 0;
    for (char **entry = environ; *entry; ++entry) {
        if (isOwnEntry(*entry))
            continue;
        if (count + 1 >= capacity)
            return false;
        entries[count++] = *entry;
    }
    if (count >= capacity)
        return false;
    entries[count] = nullptr;
    return true;
}

void replaceProgram(const QString &program, char *const *arguments)
{
    QByteArray path = QFile::encodeName(program);
    std::vector<char *> vector{path.data()};
    for (char *const *argument = arguments; *argument; ++argument)
        vector.push_back(*argument);
    vector.push_back(nullptr);
    // The program in its place runs no exit handler of this one's: what the settings hold back is stored first, and
    // what was handed to the threads that store other files.
    Registry::storeKeptChanges();
    handover::await(HandedOverWaitMs);
    ::execv(path.constData(), vector.data());
}

namespace {

std::function<void()> &immediateExitWork()
{
    static std::function<void()> work;
    return work;
}

std::vector<void (*)()> &immediateExitFlushes()
{
    static std::vector<void (*)()> flushes;
    return flushes;
}

std::mutex &immediateExitFlushesMutex()
{
    static std::mutex mutex;
    return mutex;
}

} // namespace

void addImmediateExitFlush(void (*flush)())
{
    const std::lock_guard lock(immediateExitFlushesMutex());
    immediateExitFlushes().push_back(flush);
}

void setImmediateExitWork(std::function<void()> work)
{
    immediateExitWork() = std::move(work);
}

void exitImmediately(int code)
{
    // Taken, so that work that ends up here again does not run twice.
    if (const std::function<void()> work = std::exchange(immediateExitWork(), {}))
        work();
    // The exit handlers that store what the settings kept back do not run.
    Registry::storeKeptChanges();
    std::vector<void (*)()> flushes;
    {
        const std::lock_guard lock(immediateExitFlushesMutex());
        flushes = immediateExitFlushes();
    }
    for (void (*flush)() : flushes)
        flush();
    ::_exit(code);
}

} // namespace os
