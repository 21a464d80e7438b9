/*
 * Turns a file name into a canonical path, checks that path for trust and then hands it to
 * QLibrary. Both public loaders go through load() and differ in the order of the folders they
 * pass. The outcome is kept in m_loaded and m_error, and resolve() gives null until a load has
 * succeeded.
 */
#include "zlibrary.h"

#include "os/paths.h"
#include "os/programs.h"
#include "trust_p.h"

#include <QDir>
#include <QFileInfo>

namespace zrt::zsafe {
namespace {

QString locate(const QString &fileName, const QStringList &folders)
{
    if (fileName.contains('/'))
        return QDir(os::installDir()).absoluteFilePath(os::nativeFileName(fileName));
    for (const QString &folder : folders) {
        const QString path = folder + '/' + os::libraryFileName(fileName);
        if (QFileInfo::exists(path))
            return path;
    }
    return {};
}

} // namespace

ZLibrary::ZLibrary(const QString &fileName)
    : m_fileName(fileName)
{
}

void ZLibrary::setFileName(const QString &fileName)
{
    if (fileName == m_fileName)
        return;
    m_fileName = fileName;
    // m_library still names the old file until the next load(); clearing the flag keeps resolve()
    // from answering out of it.
    m_loaded = false;
}

bool ZLibrary::loadFramework()
{
    return load({os::installDir(), os::modulesDir()});
}

bool ZLibrary::loadPlugin()
{
    return load({os::modulesDir(), os::installDir()});
}

QFunctionPointer ZLibrary::resolve(const char *symbol)
{
    return m_loaded ? m_library.resolve(symbol) : nullptr;
}

bool ZLibrary::load(const QStringList &folders)
{
    if (m_loaded)
        return true;

    // The check and the load get the same canonical path, so a link is judged by its target.
    const QString path = QFileInfo(locate(m_fileName, folders)).canonicalFilePath();
    if (!QFileInfo(path).isFile()) {
        m_error = QStringLiteral("%1 is not installed").arg(m_fileName);
    } else if (!isTrustedCode(path)) {
        m_error = QStringLiteral("%1 is not part of the suite").arg(path);
    } else {
        m_library.setFileName(path);
        m_library.setLoadHints(m_hints);
        m_loaded = m_library.load();
        m_error = m_loaded ? QString() : m_library.errorString();
    }
    return m_loaded;
}

} // namespace zrt::zsafe
