/*
 * Opens a folder, tries for an exclusive lock on its descriptor without waiting and hands out the
 * result; removal needs such a hold and a path that still names the folder.
 */
#include "folderhold.h"

#include "paths.h"

#include <QFile>
#include <QString>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>

namespace os {

FolderHold holdFolder(const QString &path)
{
    FolderHold hold;
    const QByteArray name = QFile::encodeName(path);
    Descriptor folder(retryOnInterrupt(
        [&] { return ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK); }));
    if (!folder)
        return hold;
    // An error other than EWOULDBLOCK falls through: the folder is returned open, with `locked`
    // false.
    if (retryOnInterrupt([&] { return ::flock(folder.get(), LOCK_EX | LOCK_NB); }) == 0) {
        hold.locked = true;
    } else if (errno == EWOULDBLOCK) {
        hold.held = true;
        return hold;
    }
    hold.folder = std::move(folder);
    return hold;
}

bool removeHeldFolder(const FolderHold &hold, const QString &path)
{
    return hold && isNamedBy(hold.folder.get(), QFile::encodeName(path)) && removeOwnFolder(path);
}

} // namespace os
