/*
 * Turns a file's path into the name of a mutex, which take() locks and release() unlocks.
 */
#include "saveturn.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString turnName(const QString &path)
{
    const QFileInfo file(path);
    // Empty while no file exists there, so the cleaned absolute path names the turn then.
    const QString canonical = file.canonicalFilePath();
    return QStringLiteral("zdocument/save/")
           + (canonical.isEmpty() ? QDir::cleanPath(file.absoluteFilePath()) : canonical);
}

} // namespace

SaveTurn::SaveTurn(const QString &path)
    : m_mutex(turnName(path))
{
}

bool SaveTurn::take()
{
    if (!m_held)
        m_held = !m_mutex.isValid() || m_mutex.tryLock(WaitMs);
    return m_held;
}

void SaveTurn::release()
{
    // With an invalid mutex the turn is held without a lock, so there may be nothing to unlock.
    if (std::exchange(m_held, false) && m_mutex.isLocked())
        m_mutex.unlock();
}
