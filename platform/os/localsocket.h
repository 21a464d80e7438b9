#pragma once

#include "os/descriptor.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

namespace os {

// One end of a local stream connection between processes of the same user. It never blocks unless asked to, and child
// processes do not inherit it. Unlike QLocalSocket, it still delivers what a dead peer sent after a write has failed.
class LocalSocket
{
public:
    enum class ConnectError { None, NotFound, Refused, AccessDenied, TimedOut, Other };

    LocalSocket() = default;
    // Takes over a connected socket.
    explicit LocalSocket(Descriptor fd);

    // To the listener of that name, at socketPath(name).
    static LocalSocket connect(const QString &name, int timeoutMs, ConnectError *error = nullptr);
    // To the listener at that path.
    static LocalSocket connectToPath(const QString &path, int timeoutMs, ConnectError *error = nullptr);

    bool isOpen() const { return bool(m_fd); }
    // For a QSocketNotifier.
    int descriptor() const { return m_fd.get(); }
    Descriptor release() { return std::move(m_fd); }

    // Both give the number of bytes moved, which may be 0, or -1 once that direction has ended.
    qint64 read(char *data, qint64 maxSize);
    qint64 write(const char *data, qint64 size);
    // Both are also true once the connection has ended, which the next read() or write() then tells.
    bool waitUntilReadable(int timeoutMs);
    bool waitUntilWritable(int timeoutMs);

private:
    Descriptor m_fd;
};

// Accepts LocalSocket connections under a name for as long as it exists, and then removes its socket's file unless
// another has taken its place. Only the user can reach its socket.
class LocalListener
{
public:
    // Fails when a live process listens under the name; what a dead one left behind is replaced. Of listeners that
    // start together under one name, exactly one listens.
    explicit LocalListener(const QString &name);
    // The same at a path of the caller's choosing, rather than at socketPath(name).
    static std::unique_ptr<LocalListener> atPath(const QString &path);
    ~LocalListener();
    Q_DISABLE_COPY_MOVE(LocalListener)

    bool isListening() const { return bool(m_fd); }
    int descriptor() const { return m_fd.get(); }
    // Where the socket is; empty unless it listens.
    QString path() const;

    enum class AcceptError {
        None,
        NoneWaiting,
        // The peer belongs to another user, and has been hung up on.
        OtherUser,
        // The process or the system has run out of descriptors or memory. The connection stays queued, so the listener
        // stays readable until there are some again.
        OutOfResources,
        // Such as a peer that went away before it was accepted.
        Other,
    };

    // Not open unless error says None.
    LocalSocket accept(AcceptError *error = nullptr);

private:
    // Tells the socket's file from one that took its place.
    struct FileId
    {
        quint64 device;
        quint64 inode;
        qint64 changedSeconds;
        qint64 changedNanoseconds;
        bool operator==(const FileId &other) const
        {
            return device == other.device && inode == other.inode && changedSeconds == other.changedSeconds
                   && changedNanoseconds == other.changedNanoseconds;
        }
    };

    LocalListener() = default;
    void listenAt(const QString &path);
    // A file made in place of another may be given its inode, but not the time of its last change.
    static std::optional<FileId> fileAt(const char *path);

    QByteArray m_path;
    std::optional<FileId> m_file;
    Descriptor m_fd;
};

} // namespace os
