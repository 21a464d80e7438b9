#pragma once

#include "os/descriptor.h"

#include <QByteArray>
#include <QString>

namespace os {

// One end of a local stream connection between processes of the same user. It never blocks unless asked to, and child
// processes do not inherit it. Unlike QLocalSocket, it still delivers what a dead peer sent after a write has failed.
class LocalSocket
{
public:
    enum class ConnectError { None, NotFound, Refused, AccessDenied, TimedOut, Other };

    LocalSocket() = default;
    static LocalSocket connect(const QString &name, int timeoutMs, ConnectError *error = nullptr);

    bool isOpen() const { return bool(m_fd); }
    // For a QSocketNotifier.
    int descriptor() const { return m_fd.get(); }

    // Both give the number of bytes moved, which may be 0, or -1 once that direction has ended.
    qint64 read(char *data, qint64 maxSize);
    qint64 write(const char *data, qint64 size);
    bool waitUntilWritable(int timeoutMs);

private:
    friend class LocalListener;
    explicit LocalSocket(Descriptor fd);

    Descriptor m_fd;
};

// Accepts LocalSocket connections under a name for as long as it exists.
class LocalListener
{
public:
    // Fails when a live process listens under the name; what a dead one left behind is replaced.
    explicit LocalListener(const QString &name);
    ~LocalListener();
    Q_DISABLE_COPY_MOVE(LocalListener)

    bool isListening() const { return bool(m_fd); }
    int descriptor() const { return m_fd.get(); }

    // Not open when nobody is waiting, or when the peer belongs to another user.
    LocalSocket accept();

private:
    QByteArray m_path;
    Descriptor m_fd;
};

} // namespace os
