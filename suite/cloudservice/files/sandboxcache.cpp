#include "sandboxcache.h"

#include "os/paths.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace sandboxcache {

namespace {

// Links are not followed, so that nothing outside the folder is counted or removed.
qint64 bytesBelow(const QFileInfo &entry)
{
    if (!entry.isDir() || entry.isSymLink())
        return entry.isSymLink() ? 0 : entry.size();
    qint64 bytes = 0;
    QDirIterator files(entry.filePath(), QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        files.next();
        bytes += files.fileInfo().size();
    }
    return bytes;
}

QFileInfoList entries(const QStringList &keptFileIds)
{
    QFileInfoList found;
    // Only the service's own folder is looked into: a link in its place may lead to a folder of the user's.
    if (!os::isPrivateDir(folder()))
        return found;
    const QDir::Filters filter = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    for (const QFileInfo &entry : QDir(folder()).entryInfoList(filter, QDir::Name)) {
        if (!keptFileIds.contains(entry.fileName()))
            found << entry;
    }
    return found;
}

} // namespace

QString folder()
{
    return os::cacheDir() + QStringLiteral("/cloud");
}

qint64 size(const QStringList &keptFileIds)
{
    qint64 bytes = 0;
    for (const QFileInfo &entry : entries(keptFileIds))
        bytes += bytesBelow(entry);
    return bytes;
}

qint64 clear(const QStringList &keptFileIds)
{
    qint64 freed = 0;
    for (const QFileInfo &entry : entries(keptFileIds)) {
        const qint64 bytes = bytesBelow(entry);
        const bool removed = entry.isDir() && !entry.isSymLink() ? QDir(entry.filePath()).removeRecursively()
                                                                 : QFile::remove(entry.filePath());
        if (removed)
            freed += bytes;
    }
    return freed;
}

} // namespace sandboxcache
