#pragma once

#include "os/descriptor.h"

#include <QByteArray>
#include <QString>

struct stat;

namespace os {

// The turn to write a file that several processes share, kept in a lock file beside it. The holder keeps the lock
// file locked in the kernel for as long as it holds the turn, so the lock of a holder that is alive is never taken,
// however long it has been stopped, and the lock of one that has ended, however it ended, is taken at once. A holder
// removes only its own lock: one that a hand or another program put in its place stays.
//
// The file names its holder as the toolkit's lock files do (process id, program and host, a line each), and the lock
// is the same, so either kind of holder keeps the other out. Where the file system keeps no locks, the file alone
// holds the turn, as the toolkit's does: its holder has ended when no process on this machine bears its number, or one
// that started after the lock was made; one that names no holder, or another machine's, is taken once it is old.
class LockFile
{
public:
    // The same values as the toolkit's lock errors, which logs have shown by number.
    enum class Error { None = 0, Held = 1, NoRight = 2, Failed = 3 };

    // How long a holder that keeps the turn, as one that is stopped, is waited for.
    enum class Patience {
        // The whole time-out at each try.
        Always,
        // Once: while the lock that was waited for in vain stays, later tries in this process only look whether it
        // has gone. A new holder's lock is waited for again.
        OncePerHolder,
    };

    // Who a lock file names as its holder.
    struct Holder
    {
        qint64 pid = 0;
        QString program;
        QString host;
        // The file names a holder at all; one made by hand or cut short may not.
        bool named = false;
    };

    explicit LockFile(const QString &path);
    ~LockFile();

    LockFile(const LockFile &) = delete;
    LockFile &operator=(const LockFile &) = delete;

    // Tries for up to `timeoutMs` (0: once). A lock whose holder has ended is taken without waiting.
    bool tryLock(int timeoutMs, Patience patience = Patience::Always);
    void unlock();
    bool isLocked() const { return bool(m_file); }

    // Why the last try failed, and, for a failure other than Held, the system's reason in words.
    Error error() const { return m_error; }
    QString reason() const { return m_reason; }

    // Whom the lock file at the path names; nothing when there is none, or something else is in its place.
    Holder holder() const;
    const QString &path() const { return m_path; }

private:
    // Where the kernel keeps no locks: whether the holder that the lock file names, made as \a info tells, has ended.
    static bool hasEnded(const Holder &named, const struct stat &info);
    Error attempt();
    Error fail(Error error, int systemError);

    QString m_path;
    QByteArray m_name;
    Descriptor m_file;
    Error m_error = Error::None;
    QString m_reason;
};

} // namespace os
