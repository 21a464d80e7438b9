#include "filewatcher.h"

#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>

#include <sys/inotify.h>
#include <unistd.h>

namespace os {

namespace {
// Enough for a burst of events; what does not fit is read on the next turn.
constexpr size_t EventBufferSize = 4096;
} // namespace

FileWatcher::FileWatcher(const QString &path, QObject *parent, Watched watched)
    : QObject(parent)
    , m_watched(watched)
    , m_inotify(::inotify_init1(IN_CLOEXEC | IN_NONBLOCK))
    , m_name(QFile::encodeName(QFileInfo(path).fileName()))
{
    if (!m_inotify)
        return;
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    // A socket's file is made by bind(), which inotify reports as a creation; a file written elsewhere arrives by a
    // move.
    const uint32_t arrivals = IN_CREATE | IN_MOVED_TO;
    const uint32_t events =
        watched == Watched::Changes ? arrivals | IN_CLOSE_WRITE | IN_DELETE | IN_MOVED_FROM : arrivals;
    if (::inotify_add_watch(m_inotify.get(), folder.constData(), events | IN_ONLYDIR) < 0) {
        m_inotify.reset();
        return;
    }
    m_notifier = std::make_unique<QSocketNotifier>(m_inotify.get(), QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &FileWatcher::readEvents);
}

FileWatcher::~FileWatcher() = default;

void FileWatcher::readEvents()
{
    alignas(inotify_event) char buffer[EventBufferSize];
    bool seen = false;
    for (;;) {
        const ssize_t size = retryOnInterrupt([&] { return ::read(m_inotify.get(), buffer, sizeof buffer); });
        if (size <= 0)
            break;
        for (ssize_t offset = 0; offset < size;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + offset);
            if (event->len && m_name == event->name)
                seen = true;
            offset += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
    if (!seen)
        return;
    if (m_watched == Watched::Changes)
        emit changed();
    else
        emit appeared();
}

} // namespace os
