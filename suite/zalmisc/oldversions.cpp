#include "oldversions.h"

#include "zrt/installlayout.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <cstdio>

namespace oldversions {

namespace {

// The canonical folders that running programs were started from.
QSet<QString> runningPrograms()
{
    QSet<QString> programs;
    const QDir processes(QStringLiteral("/proc"));
    for (const QString &entry : processes.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        entry.toLongLong(&number);
        if (!number)
            continue;
        const QString program = QFileInfo(processes.filePath(entry + QStringLiteral("/exe"))).symLinkTarget();
        if (!program.isEmpty())
            programs.insert(program);
    }
    return programs;
}

bool runsFrom(const QSet<QString> &programs, const QString &folder)
{
    const QString prefix = folder + u'/';
    for (const QString &program : programs)
        if (program.startsWith(prefix))
            return true;
    return false;
}

} // namespace

bool clear(const QString &programFolder)
{
    // The program lies anywhere in its version's prefix: in the install folder where it is shipped.
    const zrt::install::Layout layout = zrt::install::layoutOf(QFileInfo(programFolder).canonicalFilePath());
    const QDir versions(layout.versionsDir());
    const QFileInfo current(layout.currentLink());
    if (!layout.isUpdatable()) {
        std::fprintf(stderr, "zalmisc: -clearOldVersions needs an updatable install\n");
        return false;
    }
    const QString inUse = current.canonicalFilePath();
    const QSet<QString> programs = runningPrograms();
    bool removedAll = true;
    // A folder whose name begins with '.' is an install in progress, which the updater cleans up itself.
    for (const QFileInfo &version : versions.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString folder = version.canonicalFilePath();
        if (version.isSymLink() || folder == inUse || runsFrom(programs, folder))
            continue;
        if (!QDir(folder).removeRecursively()) {
            std::fprintf(stderr, "zalmisc: could not remove %s\n", qPrintable(folder));
            removedAll = false;
        }
    }
    return removedAll;
}

} // namespace oldversions
