/*
 * Keeps a count per path key under one mutex, shared by the whole process through
 * GetAccessManager.
 */
#include "zaccessmanager.h"

#include "os/paths.h"

void ZAccessManager::open(const QString &path)
{
    const QMutexLocker lock(&m_mutex);
    if (!path.isEmpty())
        ++m_accesses[os::pathKey(path)];
}

void ZAccessManager::close(const QString &path)
{
    const QMutexLocker lock(&m_mutex);
    const auto access = m_accesses.find(os::pathKey(path));
    // Two opens of a path need two closes; erasing at zero lets isOpen test for presence alone.
    if (access != m_accesses.end() && --*access == 0)
        m_accesses.erase(access);
}

bool ZAccessManager::isOpen(const QString &path) const
{
    const QMutexLocker lock(&m_mutex);
    return m_accesses.contains(os::pathKey(path));
}

ZAccessManager *GetAccessManager()
{
    static ZAccessManager manager;
    return &manager;
}
