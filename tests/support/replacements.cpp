#include "replacements.h"

#include <QFile>
#include <QFileInfo>

#include <sys/inotify.h>
#include <unistd.h>

namespace test {

Replacements::Replacements(const QString &path)
    : m_name(QFile::encodeName(QFileInfo(path).fileName()))
    , m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    // The kernel merges an event into the one before it when the two are alike, so it takes the new version's making
    // as well, which comes in between.
    m_watching =
        m_fd >= 0 && ::inotify_add_watch(m_fd, QFile::encodeName(QFileInfo(path).path()), IN_CREATE | IN_MOVED_TO) >= 0;
}

Replacements::~Replacements()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

int Replacements::count()
{
    readEvents();
    return m_count;
}

int Replacements::creations()
{
    readEvents();
    return m_creations;
}

void Replacements::readEvents()
{
    alignas(inotify_event) char buffer[4096];
    for (ssize_t size; (size = ::read(m_fd, buffer, sizeof buffer)) > 0;) {
        for (ssize_t at = 0; at < size;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
            if (event->len && QByteArray(event->name) == m_name) {
                if (event->mask & IN_MOVED_TO)
                    ++m_count;
                if (event->mask & IN_CREATE)
                    ++m_creations;
            }
            at += ssize_t(sizeof(inotify_event)) + event->len;
        }
    }
}

} // namespace test
