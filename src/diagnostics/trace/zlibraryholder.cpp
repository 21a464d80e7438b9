/*
 * Loads a library once; later calls succeed without looking at the name, and a missing file fails
 * before QLibrary is asked.
 */
#include "zlibraryholder.h"

#include "os/programs.h"

#include <QFileInfo>

bool ZLibraryHolder::load(const QString &name)
{
    if (m_library.isLoaded())
        return true;
    const QString path = os::libraryPath(name);
    if (!QFileInfo::exists(path))
        return false;
    m_library.setFileName(path);
    return m_library.load();
}
