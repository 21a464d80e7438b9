/*
 * Keeps one copy of the mount table for the process and refreshes it when polling the open
 * descriptor reports a change. A mutex covers the poll, the read and the copy, since all callers
 * share the descriptor and its offset.
 */
#include "mounttable.h"

#include <QMutex>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace os {

namespace {

constexpr char MountsPath[] = "/proc/self/mounts";
constexpr int ReadChunk = 16384;

QByteArray readFromStart(int descriptor)
{
    QByteArray text;
    if (lseek(descriptor, 0, SEEK_SET) != 0)
        return text;
    char buffer[ReadChunk];
    for (ssize_t got; (got = read(descriptor, buffer, sizeof buffer)) != 0;) {
        if (got < 0) {
            if (errno == EINTR)
                continue;
            // Part of a table is never returned; the empty result makes mountTable() read again
            // next time.
            return {};
        }
        text.append(buffer, int(got));
    }
    return text;
}

} // namespace

QByteArray mountTable()
{
    static QMutex guard;
    // Kept open for the life of the process: the kernel marks this descriptor when a mount or unmount happens.
    static int descriptor = -1;
    static QByteArray table;
    static bool known = false;

    const QMutexLocker locker(&guard);
    if (descriptor < 0)
        descriptor = open(MountsPath, O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return {};
    // The zero time-out only asks. Polling before reading leaves a change made during the read to
    // be reported by the next call.
    pollfd changed{descriptor, POLLPRI, 0};
    const bool stale = poll(&changed, 1, 0) > 0 && (changed.revents & (POLLPRI | POLLERR));
    if (!known || stale) {
        table = readFromStart(descriptor);
        known = !table.isEmpty();
    }
    return table;
}

} // namespace os
