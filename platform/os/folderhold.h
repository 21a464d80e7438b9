#pragma once

#include "os/descriptor.h"

class QString;

namespace os {

/// A hold on a folder that one writer at a time fills before it takes its final name, as a version's files being
/// unpacked. The kernel keeps it for as long as the writer keeps the folder open: the hold of a writer that is alive is
/// never taken, however long it has been stopped, and that of one that has ended, however it ended, is free at once.
struct FolderHold
{
    /// The folder, open, when it was found.
    Descriptor folder;
    /// Another writer holds it.
    bool held = false;
    /// The kernel keeps this hold; false where the file system keeps no locks, and the folder is then open unheld.
    bool locked = false;

    explicit operator bool() const { return bool(folder); }
};

/// Holds the folder at \a path. Nothing is held where nothing is, where it is no folder or a link, and where another
/// writer holds it, which `held` then says. The opening never waits.
FolderHold holdFolder(const QString &path);

/// Removes the folder that \a hold holds, with all that it holds, while \a path still names it: another writer may have
/// put it in its place or removed it before it was held. Whether it went.
bool removeHeldFolder(const FolderHold &hold, const QString &path);

} // namespace os
