#include "zrotatingfile.h"

#include "os/lockfile.h"
#include "os/logfile.h"
#include "os/namedmutex.h"
#include "os/paths.h"
#include "os/userfile.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace {

// Whether each write of a file written later, after the one that opens it, waits, as on a disk that takes its time, for
// as long as another process holds the mutex "zdrovane/held log".
bool writesAreHeld()
{
    static const bool held = qEnvironmentVariable("ZDROVANE_STOP_BEFORE") == QLatin1String("held log");
    return held;
}

} // namespace

ZRotatingFile::ZRotatingFile(const QString &path, qint64 maxSize, Writing writing)
    : m_path(path)
    , m_maxSize(maxSize)
    , m_file(path)
    , m_later(writing == Writing::Later)
    , m_direct(writing == Writing::AtOnce)
{
}

ZRotatingFile::~ZRotatingFile()
{
    {
        const std::lock_guard lock(m_queueMutex);
        m_ending = true;
    }
    m_queueChanged.notify_all();
    if (m_writer.joinable())
        m_writer.join();
}

bool ZRotatingFile::appendLine(const QByteArray &line)
{
    std::unique_lock lock(m_queueMutex);
    // The first line opens the file, so that a caller hears at once of a file that cannot be written.
    if (m_direct || !m_tried) {
        m_tried = true;
        // After the lines that were still to be written when the file came to be written at once.
        m_queueChanged.wait(lock, [this] { return m_queue.empty() && !m_writing; });
        lock.unlock();
        return write(line);
    }
    m_queue.push_back(line);
    if (!m_writer.joinable())
        m_writer = std::thread([this] { writeQueued(); });
    lock.unlock();
    m_queueChanged.notify_all();
    return m_usable;
}

void ZRotatingFile::flush()
{
    std::unique_lock lock(m_queueMutex);
    m_queueChanged.wait(lock, [this] { return m_queue.empty() && !m_writing; });
}

void ZRotatingFile::finish()
{
    std::unique_lock lock(m_queueMutex);
    m_direct = true;
    m_queueChanged.wait(lock, [this] { return m_queue.empty() && !m_writing; });
}

void ZRotatingFile::writeQueued()
{
    std::unique_lock lock(m_queueMutex);
    for (;;) {
        m_queueChanged.wait(lock, [this] { return !m_queue.empty() || m_ending; });
        if (m_queue.empty())
            return;
        std::deque<QByteArray> lines;
        lines.swap(m_queue);
        m_writing = true;
        lock.unlock();
        for (const QByteArray &line : lines)
            write(line);
        lock.lock();
        m_writing = false;
        m_queueChanged.notify_all();
    }
}

bool ZRotatingFile::write(const QByteArray &line)
{
    const QMutexLocker locker(&m_mutex);
    if (m_later && m_file.isOpen() && writesAreHeld()) {
        os::NamedMutex hold(QStringLiteral("zdrovane/held log"));
        hold.lock();
    }
    const bool written = [&] {
        if (!open())
            return false;
        if (m_file.size() >= m_maxSize) {
            rotate();
            if (!open())
                return false;
        }
        // A single write keeps the lines of several processes apart.
        return m_file.write(line + '\n') == line.size() + 1;
    }();
    m_usable = m_file.isOpen();
    return written;
}

bool ZRotatingFile::open()
{
    if (m_file.isOpen())
        return true;
    // A folder that is not the program's own, as one of the user's that a link in its place leads to, gets no log.
    const QString folder = QFileInfo(m_path).absolutePath();
    QString why;
    if (!os::makePrivateDir(folder))
        why = QStringLiteral("its folder %1 cannot be used").arg(folder);
    else if (os::openLogFile(m_file, m_path, &why))
        return true;
    // The log cannot say itself that it cannot be written; the standard error can, once for each reason.
    if (why != m_refusal) {
        m_refusal = why;
        std::fprintf(stderr, "%s cannot be written: %s\n", QFile::encodeName(m_path).constData(),
                     why.toLocal8Bit().constData());
    }
    return false;
}

void ZRotatingFile::rotate()
{
    m_file.close();
    // Another process may be rotating right now, or have done so while this one still held the old file open. A lock
    // that is no file, as a pipe in its place, stays as it is, and the log is not rotated.
    const QString lockPath = m_path + ".lock";
    if (!os::notALockFile(lockPath).isEmpty())
        return;
    // Its holder rotates the log, also one that is stopped meanwhile: this one goes on writing to the file it has. A
    // lock whose holder has ended is taken.
    os::LockFile lock(lockPath);
    if (!lock.tryLock(0) || QFileInfo(m_path).size() < m_maxSize)
        return;
    const QString previous = m_path + ".1";
    QFile::remove(previous);
    QFile::rename(m_path, previous);
}
