#include "zrotatingfile.h"

#include "os/lockfile.h"
#include "os/logfile.h"
#include "os/paths.h"
#include "os/userfile.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>

ZRotatingFile::ZRotatingFile(const QString &path, qint64 maxSize)
    : m_path(path)
    , m_maxSize(maxSize)
    , m_file(path)
{
}

bool ZRotatingFile::appendLine(const QByteArray &line)
{
    const QMutexLocker locker(&m_mutex);
    if (!open())
        return false;
    if (m_file.size() >= m_maxSize) {
        rotate();
        if (!open())
            return false;
    }
    // A single write keeps the lines of several processes apart.
    return m_file.write(line + '\n') == line.size() + 1;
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
