#pragma once

#include <csignal>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace test {

/// Another process, forked from the test, that does what it is given and then stops itself, as a writer stopped on its
/// way: it stands still, keeping whatever it took, for good or until it is killed, at the latest as this goes.
class StoppedChild
{
public:
    /// Forks the child, which runs \a work and stops where it returns true, or ends where it returns false. \a work
    /// runs in the child of a program with threads: it may make only the calls that are safe there.
    template <typename Work>
    explicit StoppedChild(Work work)
        : m_pid(::fork())
    {
        if (m_pid == 0) {
            // In a group of its own, as every process that a test stops: the system hangs up on and continues every
            // process of a group that a stopped one is left in with no parent outside, the test itself too.
            ::setpgid(0, 0);
            if (!work())
                ::_exit(1);
            ::raise(SIGSTOP);
            ::_exit(0);
        }
    }
    StoppedChild(const StoppedChild &) = delete;
    StoppedChild &operator=(const StoppedChild &) = delete;
    ~StoppedChild() { kill(); }

    /// The child's process id; not above 0 where it could not be forked or once it is killed.
    pid_t pid() const { return m_pid; }

    /// Waits until the child has stopped, which it tells once: false where it ended instead.
    bool stopped() const
    {
        int status = 0;
        return m_pid > 0 && ::waitpid(m_pid, &status, WUNTRACED) == m_pid && WIFSTOPPED(status);
    }

    /// Kills the child, and waits until it is gone.
    void kill()
    {
        if (m_pid <= 0)
            return;
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
};

} // namespace test
