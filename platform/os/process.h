#pragma once

#include "os/descriptor.h"
#include "os/waitable.h"

#include <QProcessEnvironment>
#include <QStringList>

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace os {

struct StartOptions
{
    QString workingDirectory;
    // This process's own when absent. Either way without the variables that this process set for itself alone.
    std::optional<QProcessEnvironment> environment;
    // The child has these as FirstPassedDescriptor and the numbers after it.
    std::vector<int> descriptors = {};

    static constexpr int FirstPassedDescriptor = 3;
};

struct ExitStatus
{
    // What the process passed to exit(), or 128 plus the signal.
    int code = 0;
    // The signal that ended the process, or 0.
    int signal = 0;
};

// A handle on a process. It keeps meaning that process after its id has been reused, and is signalled once the process
// has ended. Dropping the handle leaves the process running. Safe to use from several threads.
class Process : public Waitable, public std::enable_shared_from_this<Process>
{
public:
    // Starts a program in a session of its own, without a shell. A name without '/' is looked up in PATH. Null on
    // failure, with the reason in errno.
    static std::shared_ptr<Process> start(const QString &program, const QStringList &arguments = {},
                                          const StartOptions &options = {});
    // Null when there is no such process. A child of start() can still be opened shortly after its end.
    static std::shared_ptr<Process> open(qint64 pid);
    // A child of start() by its id, also shortly after its end; null for any other process, such as one that took the
    // id of a child that ended and was collected.
    static std::shared_ptr<Process> openChild(qint64 pid);

    qint64 id() const { return m_pid; }
    bool isRunning();
    // Known only for a child of start(), once it has ended.
    std::optional<ExitStatus> exitStatus();

    // Stops all of its threads, but never while it holds the display to itself, which would keep every program on the
    // screen waiting: stopped in such a moment, it is continued and stopped again. False when it has gone, does not
    // stop in time or cannot be stopped outside such a moment; it then runs on. Returns once it has stopped. Until it
    // is resumed, ends or is killed, the display is looked at again every few hundred milliseconds: a hold that it
    // sent just before the stop may be taken only afterwards. Found holding it, it is continued and stopped again in
    // the same way, or left running, with a warning, when it keeps holding it.
    bool suspend();
    bool resume();
    bool requestQuit();
    bool kill();

    bool tryAcquire() override { return !isRunning(); }
    int descriptor() const override { return m_handle.get(); }

private:
    friend class SuspendWatch;

    Process(qint64 pid, bool isChild);
    bool stopOutsideHold();
    bool stopIfWanted();
    bool isHeldStopped();
    std::optional<unsigned> continueForHold();
    void stopAgain(unsigned suspension);
    void reapWhenEnded();
    bool reap();
    bool send(int signal);

    const qint64 m_pid;
    const bool m_isChild;
    const Descriptor m_handle;
    std::mutex m_mutex;
    bool m_reaped = false;
    std::optional<ExitStatus> m_exitStatus;
    // Whether it is to stay stopped, which resume() and kill() take back, which suspension that is, and how often the
    // watch stopped it again in it.
    std::mutex m_stopMutex;
    bool m_stopWanted = false;
    unsigned m_suspension = 0;
    int m_stopsAgain = 0;
};

// Process::start for a caller that needs at most the id.
bool startDetached(const QString &program, const QStringList &arguments = {}, const QString &workingDirectory = {},
                   qint64 *pid = nullptr);

// Asks the system to continue this process, should it be stopped, once the thread that started it ends, as it does when
// its parent ends in any way: a process that its parent stopped would otherwise stay stopped for ever. The request
// holds for the calling thread's life, so it belongs at a program's very start, on its main thread. False when \a
// parentId, the process that started this one, had ended before the request; 0 looks at no parent.
bool continueWhenParentEnds(qint64 parentId);

// A zombie is dead, and so is a process that is being killed: all its threads have begun to exit.
bool isProcessAlive(qint64 pid);
bool isProcessSuspended(qint64 pid);
// Empty when the process is gone or belongs to another user.
QString processExecutablePath(qint64 pid);
// Whether the process runs the program file at \a program, followed through links, also when that file has been
// replaced since the process started. False when the process is gone or belongs to another user.
bool runsProgram(qint64 pid, const QString &program);
// The file name of the executable; for another user's process, the kernel's short name.
QString processName(qint64 pid);
QStringList processArguments(qint64 pid);
// 0 when unknown.
qint64 parentProcessId(qint64 pid);
QList<qint64> processIds();

// Changes the environment without disturbing a start on another thread. An empty value removes the variable.
void setEnvironmentValue(const QString &name, const QString &value);

// Sets a variable that the environment lacks, for this process alone: the processes that it starts get the
// environment as it was. One that the environment has, even empty, stays as it is. For a program's very start, before
// it starts a thread; \a name is kept, so a literal. Returns whether it set the variable.
bool setOwnEnvironmentDefault(const char *name, const char *value);
// The environment that a child of this process gets, into \a entries as a null-terminated array that points into the
// environment; false when it does not fit. Safe in a signal handler.
bool childEnvironment(char **entries, size_t capacity);

// Gives back to the system the memory that the allocator holds free, in its main heap and in the arenas that it made
// for other threads.
void releaseFreeMemory();
// Readies the allocator's arena of the calling thread for about \a bytes of small blocks, which a reading that follows
// will make. A thread's arena grows a page at a time, each step a call that holds the process's memory map against
// every other thread's page faults: this grows it in steps of about 100 KiB and gives the pages back at once, so the
// reading finds the room made and only faults its pages in. Costs no memory.
void prepareThreadHeap(std::size_t bytes);
// Gives back the pages of the tables that the loader read as it loaded each library of this process that it mapped
// from a file: their relocations, which it has applied, and their symbols, names and versions, which it reads again
// only to bind a function first called later or to look a name up. Only whole pages of segments that the file maps
// read-only go, of libraries without text relocations, and of those only the pages that the page map shows to be still
// the file's: one that is read after all comes back from its file, and one that something wrote stays. The libraries
// that a later load brings keep theirs. Returns how many bytes it gave back.
std::size_t releaseLoaderTables();
// Gives back the pages of the tables of each library mapped from a file that only unwinding reads, for an exception or
// a stack trace (`.eh_frame_hdr`, `.eh_frame`, `.gcc_except_table`, as each file's section headers place them, once
// the file still lays its segments out as those that were loaded from it), of the same pages as the loader's tables; a
// page that is read after all comes back from its file. Returns how many bytes it gave back.
std::size_t releaseUnwindTables();

// Runs another program in this process, with this process's environment, its id and its open descriptors: the
// null-terminated \a arguments, passed byte for byte, follow the program's path as its own. Returns only when the
// program cannot run, with the reason in errno.
void replaceProgram(const QString &program, char *const *arguments);

// Ends this process without running destructors or exit handlers, once the work set by setImmediateExitWork() has run
// and what the settings kept back from their files is stored, or told lost, as at an orderly exit.
[[noreturn]] void exitImmediately(int code);

// What exitImmediately() does first, on the thread that calls it: what an orderly end would do of what outlives the
// process. Replaces the work set before; empty for none.
void setImmediateExitWork(std::function<void()> work);

// What exitImmediately() does last: writes what a file written on a thread of its own, as a log, still holds. Each
// flush added runs, in the order added.
void addImmediateExitFlush(void (*flush)());

} // namespace os
